#include "ResamplerFilterBank.h"

#include <algorithm>
#include <cmath>

namespace Vokeri
{
namespace
{
constexpr double kStopBandDb = 100.0;
constexpr double kTransitionShare = 0.15; // of the lower rate, centred on its Nyquist
constexpr double kPi = 3.14159265358979323846;

// The zeroth-order modified Bessel function of the first kind, by its power series.
double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60 && term > 1e-12 * sum; ++k)
    {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// Kaiser's formulas for the window's shape and its length in input samples.
double KaiserBeta()
{
    return 0.1102 * (kStopBandDb - 8.7);
}

int KaiserSpan(double transitionCyclesPerSample)
{
    const double span = (kStopBandDb - 7.95) / (2.285 * 2 * kPi * transitionCyclesPerSample);
    return 2 * static_cast<int>(std::ceil(span / 2)); // even, so the delay is whole
}
}

void ResamplerFilterBank::Design(int inRate, int outRate, int phaseCount)
{
    const double lowerShare = static_cast<double>(std::min(inRate, outRate)) / inRate;
    const double cutoff = 0.5 * lowerShare; // cycles per input sample
    const int span = KaiserSpan(kTransitionShare * lowerShare);
    const int delay = span / 2;
    taps = (span + kTapMultiple) / kTapMultiple * kTapMultiple; // span + 1 taps, rounded up
    phases = phaseCount;
    coefficients.assign(static_cast<size_t>(phases + 1) * taps, 0.0f);

    const double beta = KaiserBeta();
    const double windowScale = 1.0 / BesselI0(beta);
    std::vector<double> row(taps);
    for (int phase = 0; phase <= phases; ++phase)
    {
        const double offset = static_cast<double>(phase) / phases;
        double sum = 0;
        for (int s = 0; s < taps; ++s)
        {
            // Tap s weighs the input sample taps-1-s samples before the newest.
            const double u = (taps - 1 - s) + offset - delay;
            const double r = u / delay;
            if (std::fabs(r) > 1.0)
            {
                row[s] = 0;
                continue;
            }
            const double x = 2 * cutoff * u;
            const double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            row[s] = 2 * cutoff * sinc * BesselI0(beta * std::sqrt(1 - r * r)) * windowScale;
            sum += row[s];
        }
        float* out = &coefficients[static_cast<size_t>(phase) * taps];
        for (int s = 0; s < taps; ++s)
            out[s] = static_cast<float>(row[s] / sum);
    }
}

}
