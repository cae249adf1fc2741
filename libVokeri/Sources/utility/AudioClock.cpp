#include "AudioClock.h"

namespace Vokeri
{
void AudioClock::Advance(double step)
{
    // One writer, so a plain load and store is enough; release publishes the new time.
    seconds.store(seconds.load(std::memory_order_relaxed) + step, std::memory_order_release);
}

double AudioClock::Seconds() const
{
    return seconds.load(std::memory_order_acquire);
}
}
