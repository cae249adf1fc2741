/*
 * Turns block peaks into a smoothed meter reading. Measure and MeasureMax reduce their input to
 * one peak and pass it to Apply, which scales it, holds recent maxima and moves the level toward
 * the result at a limited speed. MeasureSilence only lets the level fall.
 */
#include "AudioLevel.h"

#include <algorithm>
#include <cmath>

namespace Vokeri
{

namespace
{
constexpr int kHoldSamples = 800;
constexpr int kMaxHoldSamples = 3000;
}

// Eight running maxima keep the loop free of one long dependency chain.
void AudioLevel::Measure(const AudioData& block)
{
    float peaks[8] = {};
    const float* samples = block.GetSamples();
    const int count = block.GetCount();
    int i = 0;
    for (; i + 8 <= count; i += 8)
        for (int k = 0; k < 8; ++k)
            peaks[k] = std::max(peaks[k], std::fabs(samples[i + k]));
    for (; i < count; ++i)
        peaks[0] = std::max(peaks[0], std::fabs(samples[i]));
    Apply(*std::max_element(peaks, peaks + 8), count, kHoldSamples);
}

void AudioLevel::MeasureMax(float peak16, int n)
{
    Apply(peak16 / 32767.0f, n, kMaxHoldSamples);
}

void AudioLevel::Apply(float peak, int n, int holdSamples)
{
    const float p = peak > 0.99f ? 0.99f : peak;
    // A peak of 0.5 reads 1.5 * ln(1.5), about 0.61; 0.99 would give 1.03, hence the cap at 1.
    float target = std::min(1.0f, 1.5f * std::log(1.0f + p));
    if (target >= heldTarget)
    {
        heldTarget = target;
        holdCounter = holdSamples;
    }
    else if (holdCounter > 0)
    {
        target = heldTarget;
        // May go below zero: with 512-sample blocks a hold of 800 becomes 288, then -224, so two
        // quieter blocks are held and the third drops.
        holdCounter -= n;
    }
    else
    {
        heldTarget = target;
    }

    const float seconds = static_cast<float>(n) / sampleRate;
    const float now = GetLevel();
    if (target > now)
        level.store(std::min(target, now + attack * seconds), std::memory_order_relaxed);
    else
        level.store(std::max(target, now - release * seconds), std::memory_order_relaxed);
}

void AudioLevel::MeasureSilence(int n)
{
    const float now = GetLevel();
    if (now > 0.0f)
        level.store(std::max(0.0f, now - release * n / sampleRate), std::memory_order_relaxed);
}

bool AudioLevel::GetLevel(float& out)
{
    out = GetLevel();
    if (out == lastReported)
        return false;
    // The initial -1 lies below every level, so the first call reports a change.
    lastReported = out;
    return true;
}

}
