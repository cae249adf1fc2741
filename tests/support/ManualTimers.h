#pragma once
#include "EventLoopTimers.h"

#include <list>

// Event-loop timers on a clock that only moves when the test says so. Advance fires
// every timer that falls due, in due order, with the clock set to each due time.
class ManualTimers : public EventLoopTimers
{
public:
    ~ManualTimers() override;

    Timer* Add(double delaySeconds, double intervalSeconds, Callback callback) override;
    bool Remove(Timer* timer) override;
    bool SetNextFire(Timer* timer, double delaySeconds) override;

    void Advance(double seconds);
    double Now() const { return now; }
    size_t Installed() const { return timers.size(); }

private:
    struct ManualTimer;
    ManualTimer* NextDue(double until) const;

    double now = 1000.0;
    std::list<ManualTimer*> timers;
};
