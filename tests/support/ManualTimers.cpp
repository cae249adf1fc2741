/*
 * Timers sit in a list the class owns, on a clock that stands still between calls to Advance.
 * Advance asks NextDue for the earliest due timer again after each callback, so timers that a
 * callback adds, moves or removes count at once.
 */
#include "ManualTimers.h"

#include <algorithm>

struct ManualTimers::ManualTimer : EventLoopTimers::Timer
{
    double due; // negative: fired once and not due again
    double interval;
    Callback callback;
};

ManualTimers::~ManualTimers()
{
    for (ManualTimer* timer : timers)
        delete timer;
}

EventLoopTimers::Timer* ManualTimers::Add(double delaySeconds, double intervalSeconds, Callback callback)
{
    auto* timer = new ManualTimer;
    timer->due = now + delaySeconds;
    timer->interval = intervalSeconds;
    timer->callback = std::move(callback);
    timers.push_back(timer);
    return timer;
}

bool ManualTimers::Remove(Timer* timer)
{
    auto found = std::find(timers.begin(), timers.end(), timer);
    if (found == timers.end())
        return false;
    delete *found;
    timers.erase(found);
    return true;
}

bool ManualTimers::SetNextFire(Timer* timer, double delaySeconds)
{
    if (std::find(timers.begin(), timers.end(), timer) == timers.end())
        return false;
    // Also arms again a one-shot timer that has fired: it stays in the list until it is removed.
    static_cast<ManualTimer*>(timer)->due = now + delaySeconds;
    return true;
}

ManualTimers::ManualTimer* ManualTimers::NextDue(double until) const
{
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers)
        if (timer->due >= 0 && timer->due <= until && (!next || timer->due < next->due))
            next = timer;
    return next;
}

void ManualTimers::Advance(double seconds)
{
    // The added nanosecond takes up rounding, as ten steps of 0.1 may not add up to exactly 1.
    const double until = now + seconds + 1e-9;
    while (ManualTimer* timer = NextDue(until))
    {
        now = timer->due;
        // Set before the callback runs, so that a SetNextFire made inside it has the last word.
        timer->due = timer->interval > 0 ? timer->due + timer->interval : -1;
        Callback callback = timer->callback; // the timer may be removed while it runs
        callback();
    }
    now = until;
}
