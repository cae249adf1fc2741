#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Deterministic test signals (header-only so benchmarks can share them).
namespace TestSignals
{

inline std::vector<float> Sine(double frequency, int rate, int count, double amplitude)
{
    std::vector<float> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * i / rate));
    return out;
}

// A small linear congruential generator: the same noise on every platform.
class Noise
{
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    // Uniform in -1..1.
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(state) / 2147483648.0);
    }

private:
    uint32_t state;
};

// Voice-like sound at `rate`: a gliding pitch of 90..260 Hz with falling harmonics,
// syllables about 4 per second, and a breath of noise; peaks near 0.7.
inline std::vector<float> SpeechLike(int rate, int count, uint32_t seed = 1)
{
    Noise noise(seed);
    std::vector<float> out(count);
    double phase = 0;
    for (int i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double pitch = 175 + 85 * std::sin(2 * M_PI * 0.7 * t) * std::sin(2 * M_PI * 0.13 * t + 1);
        phase += 2 * M_PI * pitch / rate;
        double voiced = 0;
        for (int h = 1; h * pitch < rate / 2.0 && h <= 20; ++h)
            voiced += std::sin(h * phase + h * h) / h;
        const double syllable = 0.5 + 0.5 * std::sin(2 * M_PI * 4.1 * t);
        out[i] = static_cast<float>(0.3 * syllable * voiced + 0.05 * noise.Next());
    }
    return out;
}

// Ratio of signal power to error power in dB, comparing equal positions.
inline double SnrDb(const float* reference, const float* test, int count)
{
    double signal = 0, error = 0;
    for (int i = 0; i < count; ++i)
    {
        signal += static_cast<double>(reference[i]) * reference[i];
        error += static_cast<double>(reference[i] - test[i]) * (reference[i] - test[i]);
    }
    return 10 * std::log10(signal / std::max(error, 1e-30));
}

}
