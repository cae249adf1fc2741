#pragma once
#include <functional>

// Timers of an event loop, as the framework's application uses them: each timer fires
// first after a delay, then every interval (never again when the interval is 0, though
// it stays installed until removed). Callbacks run on the thread that runs the loop.
// EventLoop is the real one; tests put a hand-driven clock behind this interface.
class EventLoopTimers
{
public:
    using Callback = std::function<void()>;
    // A handle; each implementation derives its own.
    class Timer
    {
    public:
        virtual ~Timer() = default;
    };

    virtual ~EventLoopTimers() = default;
    // Null when the timer cannot be installed.
    virtual Timer* Add(double delaySeconds, double intervalSeconds, Callback callback) = 0;
    // Removes and frees the timer; false for null.
    virtual bool Remove(Timer* timer) = 0;
    // The next firing becomes delaySeconds from now; the interval stays.
    virtual bool SetNextFire(Timer* timer, double delaySeconds) = 0;
};
