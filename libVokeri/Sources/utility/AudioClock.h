#pragma once
#include <atomic>

namespace Vokeri
{
// Engine time: seconds of processed audio. The audio callback advances it by the length
// of each block, so every timer bound to it stands still while no sound stream runs.
// Kept as a double: a 32-bit float would lose the length of a block within hours and
// stop advancing altogether after a few days.
class AudioClock
{
public:
    // Audio thread (or a test stepping time): adds seconds.
    void Advance(double seconds);
    // Any thread.
    double Seconds() const;

private:
    static_assert(std::atomic<double>::is_always_lock_free, "the audio thread must not lock");
    std::atomic<double> seconds{0.0}; // written by the audio thread, read by the UI and engine threads
};
}
