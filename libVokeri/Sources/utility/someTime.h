#pragma once
#include "AudioClock.h"

// A clock that reads either the system clock (seconds since the process first read it,
// steady, never stepped by the wall clock) or an audio clock owned by somebody else.
class someTime
{
public:
    // Binds the clock to an audio clock; null binds it back to the system clock.
    void SetTimeReference(const Vokeri::AudioClock* clock);
    double GetSeconds() const;
    static double GetSystemSeconds();
    // Spins, reading the clock, until it is past now + seconds; never sleeps.
    void Wait(double seconds) const;

private:
    const Vokeri::AudioClock* reference = nullptr;
};
