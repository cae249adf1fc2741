/*
 * Turns audio blocks into bar heights for display. Process transforms the block, collects one raw
 * value per bar, scales it by the bar's share of the total and the block's peak, and passes it to
 * Fall, which decides how the shown bar moves. Until Setup has succeeded barsCount is 0 and
 * Process does nothing.
 */
#include "Audio/zunFFTHelper.h"

#include <algorithm>
#include <cmath>

bool zunFFTHelper::Setup(int rate, int count, bool centres, float fmin, float fmax)
{
    if (count < 2 || rate <= 0)
        return false;
    sampleRate = rate;
    barsCount = count;
    centresOn = centres;
    lowest = fmin;
    highest = fmax;
    bars = std::make_unique<std::atomic<float>[]>(count);
    for (int i = 0; i < count; ++i)
        bars[i].store(0, std::memory_order_relaxed);
    rawBars.assign(count, 0);
    fallSpeeds.assign(count, 0);
    centreFrequencies.clear();
    if (centres)
    {
        // Squaring i crowds the centres at the low end: 5 bars from 0 to 1600 Hz lie at 0, 100,
        // 400, 900 and 1600.
        const long last = static_cast<long>(count - 1) * (count - 1);
        for (long i = 0; i < count; ++i)
            centreFrequencies.push_back(fmin + static_cast<float>(i * i) / last * (fmax - fmin));
    }
    return true;
}

void zunFFTHelper::Reserve(int n)
{
    transform.GrowTemporary(static_cast<int>(exp2_ceil_log2(static_cast<unsigned int>(n))));
}

bool zunFFTHelper::GenerateRawBars()
{
    if (centresOn)
        return transform.GenerateBarsFrequencies(barsCount, centreFrequencies.data(), rawBars.data());
    return transform.GenerateBarsLinear(barsCount, lowest, highest, rawBars.data());
}

// Audio thread.
void zunFFTHelper::Process(const float* signal, int n)
{
    if (barsCount == 0)
        return;
    if (!transform.ProcessSignal(static_cast<float>(sampleRate), n, signal) || !GenerateRawBars())
    {
        for (int i = 0; i < barsCount; ++i)
            bars[i].store(0, std::memory_order_relaxed);
        return;
    }
    // Starts at 1 so that the division below works when every raw bar is 0.
    long sum = 1;
    for (float raw : rawBars)
        sum = static_cast<long>(sum + raw);
    float peak = 0;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, signal[i]);
    for (int i = 0; i < barsCount; ++i)
    {
        // With peak 0.5, raw bar 50 and sum 501, x is about 0.5 and the target about 0.61. At the
        // 0.99 cap the logarithm gives 1.03, hence the outer limit of 1.
        const float x = std::min(0.99f, peak * rawBars[i] / sum * 10);
        Fall(i, std::min(1.0f, 1.5f * std::log(1 + x)), n);
    }
}

void zunFFTHelper::Fall(int i, float target, int n)
{
    const float bar = bars[i].load(std::memory_order_relaxed);
    if (target >= bar)
    {
        bars[i].store(target, std::memory_order_relaxed);
        fallSpeeds[i] = 0;
        return;
    }
    // The speed grows only after it is used, so the first lower block leaves the bar where it is.
    // With 441 samples at 44100 Hz the next drops are 0.002, 0.004 and so on, until a rise resets
    // the speed.
    const float fallen = bar - n * fallSpeeds[i] / sampleRate;
    fallSpeeds[i] += 0.2f;
    bars[i].store(std::max(0.0f, fallen), std::memory_order_relaxed);
}
