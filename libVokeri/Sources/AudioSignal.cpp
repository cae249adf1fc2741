/*
 * Synthesises the cue sounds into the signal objects themselves, each of which is an AudioData
 * block. The two tones share Tone and the two noise cues share NoiseBurst, differing only in
 * frequency or duration.
 */
#include "AudioSignal.h"

#include <cmath>
#include <cstdlib>

namespace Vokeri
{

namespace
{
constexpr double kPi = 3.14159;

void Tone(AudioData& block, int rate, int frequency)
{
    // At 8000 Hz this gives 400 samples, or 25 whole periods of a 500 Hz tone.
    block.New(static_cast<int>(rate * 0.05));
    float* samples = block.GetSamples();
    for (int i = 0; i < block.GetCount(); ++i)
        samples[i] = static_cast<float>(0.1 * std::sin(2.0 * kPi * frequency * i / rate));
}

void NoiseBurst(AudioData& block, int rate, double seconds)
{
    const int n = static_cast<int>(rate * seconds);
    block.New(n);
    float* samples = block.GetSamples();
    // The half sine is 0 at the first sample and peaks mid-block, so the burst starts and ends
    // without a click.
    for (int i = 0; i < n; ++i)
        samples[i] = static_cast<float>(0.1 * std::sin(kPi * i / n) * std::rand() / 2147483648.0);
}
}

void AudioSignalStartTalk::NewSignal(int rate)
{
    Tone(*this, rate, 500);
}

void AudioSignalAckTalk::NewSignal(int rate)
{
    Tone(*this, rate, 1000);
}

void AudioSignalEndTalk::NewSignal(int rate)
{
    NoiseBurst(*this, rate, 0.1);
}

void AudioSignalNewEvent::NewSignal(int rate)
{
    NoiseBurst(*this, rate, 0.2);
}

}
