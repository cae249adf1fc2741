#pragma once
#include "someTime.h"

// A polled one-shot deadline timer on a someTime clock: nothing fires by itself, the
// owner asks on each step whether the deadline has passed. Used by one thread only.
// Times are in seconds.
class someTimer
{
public:
    void SetTimeReference(const Vokeri::AudioClock* clock);

    // Running with a deadline `seconds` from now. Start(0) is due at the first later
    // reading that has advanced.
    void Start(double seconds);
    void Stop();
    bool IsRunning() const { return running; }
    // True once, at the first call that sees the deadline passed; the timer then stops.
    bool Elapsed();
    // True until the deadline has passed; the timer then stops.
    bool Running();
    // Time since Start; 0 when stopped.
    double GetStarted() const;
    // Time past the deadline (negative before it); 0 when stopped. After Start(0) this
    // is a stopwatch.
    double GetElapsed() const;

private:
    bool PastDeadline();

    someTime time;
    double deadline = 0.0;
    double started = 0.0;
    bool running = false;
};
