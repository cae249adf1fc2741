#include "someTime.h"

#include <chrono>

void someTime::SetTimeReference(const Vokeri::AudioClock* clock)
{
    reference = clock;
}

double someTime::GetSeconds() const
{
    return reference ? reference->Seconds() : GetSystemSeconds();
}

double someTime::GetSystemSeconds()
{
    using Clock = std::chrono::steady_clock;
    // Taken once, at the first reading of the process, and never reset.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void someTime::Wait(double seconds) const
{
    const double end = GetSeconds() + seconds;
    while (GetSeconds() <= end)
    {
    }
}
