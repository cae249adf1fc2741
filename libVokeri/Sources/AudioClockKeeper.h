#pragma once
#include "AudioClock.h"

#include <atomic>
#include <cstdint>

namespace Vokeri
{
// Keeps the engine's audio clock moving while no sound stream runs. The audio thread
// advances the clock by each block it processes; when no block has come for more than
// kStallSeconds (no stream opened, no device, or the stream stopped), the engine
// thread advances it from the monotonic clock instead, so keep-alives, time-outs and
// reconnects go on. Each writer writes only while the other is silent; at the hand-over
// at most one step's worth of time is lost, which no timer notices.
class AudioClockKeeper
{
public:
    static constexpr double kStallSeconds = 0.1;

    explicit AudioClockKeeper(AudioClock& clock) : clock(clock) {}

    // Audio thread: one block of `seconds` processed.
    void BlockProcessed(double seconds);
    // Whether any block has been processed since construction (any thread).
    bool StreamHasRun() const { return blocks.load(std::memory_order_acquire) != 0; }

    // Engine thread, every step: `now` is monotonic seconds.
    void Tick(double now);
    // Tests that drive the clock themselves turn the monotonic fallback off.
    void SetFallback(bool enabled) { fallback = enabled; }

private:
    AudioClock& clock;
    std::atomic<uint64_t> blocks{0}; // written by the audio thread, read by the engine thread
    // Engine thread only.
    uint64_t blocksSeen = 0;
    double lastBlockSeen = -1.0; // monotonic time the block count last changed
    double lastTick = -1.0;
    bool fallback = true;
};
}
