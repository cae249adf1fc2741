#pragma once

#include "Audio/zunFFT.h"

#include <atomic>
#include <memory>
#include <vector>

// One spectrum tap: bars (0..1) for a row of the spectrum window, each the energy
// around one frequency, rising at once and falling faster each block.
// Setup and Reserve run on the main thread while the tap is off; Process runs on the
// audio thread; GetBar may be read from any thread.
class zunFFTHelper
{
public:
    // Centre i = fmin + i² / (bars - 1)² × (fmax - fmin) when centres is on. False (and
    // nothing changes) when bars is below 2 or the rate is not positive.
    bool Setup(int rate, int bars, bool centres, float fmin, float fmax);
    // Sizes the transform for blocks of up to n samples, so Process never allocates.
    void Reserve(int n);
    void Process(const float* signal, int n);

    int GetBarsCount() const { return barsCount; }
    float GetBar(int i) const { return bars[i].load(std::memory_order_relaxed); }
    float GetCentre(int i) const { return centreFrequencies[i]; }

private:
    bool GenerateRawBars();
    void Fall(int i, float target, int n);

    // Written by the audio thread (Process), read by the window.
    std::unique_ptr<std::atomic<float>[]> bars;
    int sampleRate = 0;
    int barsCount = 0;
    std::vector<float> centreFrequencies;
    std::vector<float> rawBars;
    std::vector<float> fallSpeeds;
    float lowest = 0;
    float highest = 0;
    bool centresOn = false;
    zunFFT transform;
};
