#include "DTMFDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Vokeri
{

namespace
{
// Bits 0-3: the low tones, bits 4-7: the high tones.
const int kFrequencies[8] = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
const char kKeypad[4][5] = {"123A", "456B", "789C", "*0#D"};
constexpr int kMinToneLevel = 410;
constexpr int kStableSamples = 51; // repeats after the first sample of a mask
}

DTMFDecoder::DTMFDecoder()
{
    std::memset(keys, '?', sizeof keys);
    for (int low = 0; low < 4; ++low)
        for (int high = 0; high < 4; ++high)
            keys[(1 << low) | (1 << (4 + high))] = kKeypad[low][high];
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kTones; ++i)
        coefficient[i] = -static_cast<int32_t>(std::lround(4096 * std::cos(2 * pi * kFrequencies[i] / 8000.0)));
}

void DTMFDecoder::Decode(const AudioData* block)
{
    const float* samples = block->GetSamples();
    for (int n = 0; n < block->GetCount(); ++n)
    {
        // Full scale is +-40960; louder input is clamped so the fixed point cannot overflow.
        const float s = std::min(1.0f, std::max(-1.0f, samples[n]));
        const int x = static_cast<int>(s * 4096 * 10);
        inputLevel += (std::abs(x) - inputLevel) / 128;
        Track(DetectTones(x));
    }
}

// Runs one sample through every resonator and returns the mask of present tones.
// Products are taken in 64 bits: at full scale they exceed 32.
int DTMFDecoder::DetectTones(int x)
{
    int mask = 0;
    for (int i = 0; i < kTones; ++i)
    {
        const int64_t d = x - state1[i];
        const int64_t e = d * 4014 / 4096;
        const int64_t g = x + e;
        const int64_t h = (g - state2[i]) * coefficient[i] / 4096;
        state1[i] = static_cast<int32_t>(state2[i] + h);
        state2[i] = static_cast<int32_t>(g + h);
        const int64_t out = d - e < 1 ? e - d : d - e;
        toneLevel[i] += static_cast<int32_t>((out - toneLevel[i]) / 64);
        if (toneLevel[i] >= kMinToneLevel && toneLevel[i] > inputLevel)
            mask |= 1 << i;
    }
    return mask;
}

// Reports a key once, when its mask has stood for 52 consecutive samples.
void DTMFDecoder::Track(int mask)
{
    if (mask != lastMask)
    {
        repeatCount = 0;
        lastMask = mask;
        return;
    }
    if (repeatCount > kStableSamples)
        return; // reported, or no key: wait for the next change
    if (++repeatCount == kStableSamples && keys[mask] != '?')
        std::printf("DTMF Detected %c in PCM-16 stream\n", keys[mask]);
}

}
