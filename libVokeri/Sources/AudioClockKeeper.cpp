#include "AudioClockKeeper.h"

namespace Vokeri
{
void AudioClockKeeper::BlockProcessed(double seconds)
{
    clock.Advance(seconds);
    blocks.fetch_add(1, std::memory_order_release);
}

void AudioClockKeeper::Tick(double now)
{
    const uint64_t seen = blocks.load(std::memory_order_acquire);
    const double previous = lastTick;
    lastTick = now;
    if (seen != blocksSeen || lastBlockSeen < 0)
    {
        blocksSeen = seen;
        lastBlockSeen = now;
        return;
    }
    if (!fallback || now - lastBlockSeen <= kStallSeconds || now <= previous)
        return;
    clock.Advance(now - previous);
}
}
