/*
 * Polls a deadline against a clock reading; a call that finds it passed also clears the running
 * flag, so asking changes state.
 */
#include "someTimer.h"

void someTimer::SetTimeReference(const Vokeri::AudioClock* clock)
{
    time.SetTimeReference(clock);
}

void someTimer::Start(double seconds)
{
    started = time.GetSeconds();
    deadline = started + seconds;
    running = true;
}

void someTimer::Stop()
{
    running = false;
}

bool someTimer::PastDeadline()
{
    // Strict on purpose: a reading equal to the deadline is not yet past it.
    if (time.GetSeconds() <= deadline)
        return false;
    running = false;
    return true;
}

bool someTimer::Elapsed()
{
    return running && PastDeadline();
}

bool someTimer::Running()
{
    return running && !PastDeadline();
}

double someTimer::GetStarted() const
{
    return running ? time.GetSeconds() - started : 0.0;
}

double someTimer::GetElapsed() const
{
    return running ? time.GetSeconds() - deadline : 0.0;
}
