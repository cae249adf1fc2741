#pragma once

#include <cstddef>
#include <vector>

namespace Vokeri
{

// The low-pass of a rate converter: a Kaiser-windowed sinc cut at the lower rate's
// Nyquist frequency (the transition band spans 15 % of the lower rate around it, so
// 3400..4600 Hz for the 8000 Hz wire), sampled at a set of output phases. Stop band
// 100 dB down; each row sums to 1 so every phase passes direct current unchanged.
//
// A row holds GetTaps() coefficients, oldest input sample first. The dot product of
// Row(i) with the GetTaps() input samples ending at the newest is the filtered signal
// i / GetPhases() of a sample after the newest, less the filter's delay: half its
// span, 22 samples of the lower rate, the same at every frequency (the filter is
// symmetric).
class ResamplerFilterBank
{
public:
    // Row lengths are a multiple of this, so dot products need no tail loop.
    static constexpr int kTapMultiple = 16;

    // Allocates phases + 1 rows (phase 0 to 1 inclusive, so neighbours can be blended).
    void Design(int inRate, int outRate, int phases);

    int GetTaps() const { return taps; }
    int GetPhases() const { return phases; }
    const float* Row(int phase) const { return &coefficients[static_cast<std::size_t>(phase) * taps]; }

private:
    int taps = 0;
    int phases = 0;
    std::vector<float> coefficients;
};

}
