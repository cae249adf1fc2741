#pragma once

#include "AudioData.h"

#include <atomic>

namespace Vokeri
{

// A peak meter with a logarithmic reading (0..1), a peak hold and rise and fall
// speeds in full scale per second. Written by one thread (the audio thread for the
// engine's meters); GetLevel may be read from another.
class AudioLevel
{
public:
    void Measure(const AudioData& block);
    // peak16 is a 16-bit sample magnitude (0..32767).
    void MeasureMax(float peak16, int n);
    void MeasureSilence(int n);

    float GetLevel() const { return level.load(std::memory_order_relaxed); }
    // Writes the level and returns whether it changed since the last such call.
    bool GetLevel(float& out);
    void SetSamplerate(int rate) { sampleRate = rate; }

private:
    void Apply(float peak, int n, int holdSamples);

    float lastReported = -1.0f;
    std::atomic<float> level{0.0f}; // written by the metering thread, read by any
    float attack = 20.0f;
    float release = 1.0f;
    float heldTarget = 0.0f;
    int holdCounter = 0; // samples left to hold heldTarget
    int sampleRate = 8000;
};

}
