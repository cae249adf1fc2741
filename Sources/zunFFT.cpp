/*
 * Turns a stretch of signal into a magnitude spectrum and sums it into bars. ProcessSignal comes
 * first: it sets the size, the rate and the largest magnitude that the other methods read.
 * Transform leaves the bins bit-reversed in re and im, so Magnitude goes through Permute, while
 * MaxAmp needs no order. Bars add up percentages of the largest magnitude over the lower half of
 * the bins.
 */
#include "zunFFT.h"

#include <cmath>

unsigned int exp2_ceil_log2(unsigned int n)
{
    // Above 2^31 no power of two fits in 32 bits, and the shift would reach 0 and loop forever.
    // Otherwise 5 gives 8, and 0 gives 1.
    if (n > 0x80000000u)
        return 0;
    unsigned int power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

void zunFFT::GrowTemporary(int n)
{
    // The buffers only grow; the twiddles stay those of the largest size so far, and Transform
    // strides over them.
    if (n <= static_cast<int>(re.size()))
        return;
    re.resize(n);
    im.resize(n);
    twiddleCos.resize(n / 2);
    twiddleSin.resize(n / 2);
    for (int j = 0; j < n / 2; ++j)
    {
        twiddleCos[j] = std::cos(2 * M_PI * j / n);
        twiddleSin[j] = std::sin(2 * M_PI * j / n);
    }
}

bool zunFFT::ProcessSignal(float signalRate, int n, const float* signal)
{
    if (n <= 0 || n > (1 << 30))
        return false;
    const int points = static_cast<int>(exp2_ceil_log2(static_cast<unsigned int>(n)));
    if (points < 2)
        return false;
    GrowTemporary(points);
    size = points;
    log2Size = 0;
    while ((1 << log2Size) < points)
        ++log2Size;
    rate = signalRate;
    const double scale = 1.0 / points;
    // m wraps at n, so the signal repeats to fill the power of two: 5 samples fill 8 points as 0 1
    // 2 3 4 0 1 2.
    for (int i = 0, m = 0; i < points; ++i, m = (m + 1 == n) ? 0 : m + 1)
    {
        re[i] = signal[m] * scale;
        im[i] = 0;
    }
    Transform();
    largest = MaxAmp();
    return true;
}

// Decimation in frequency: natural order in, bit-reversed order out.
void zunFFT::Transform()
{
    // With buffers for 1024 points and a transform of 256, the first stride is 4.
    const int stride0 = static_cast<int>(re.size()) / size;
    for (int half = size / 2, stride = stride0; half >= 1; half /= 2, stride *= 2)
    {
        for (int start = 0; start < size; start += 2 * half)
        {
            for (int j = 0; j < half; ++j)
            {
                const int a = start + j;
                const int b = a + half;
                const double dr = re[a] - re[b];
                const double di = im[a] - im[b];
                re[a] += re[b];
                im[a] += im[b];
                const double c = twiddleCos[j * stride];
                const double s = twiddleSin[j * stride];
                // (dr + i·di)·(c - i·s)
                re[b] = dr * c + di * s;
                im[b] = di * c - dr * s;
            }
        }
    }
}

int zunFFT::Permute(int k) const
{
    // With 8 points, bin 1 (001) is found at index 4 (100).
    int reversed = 0;
    for (int bit = 0; bit < log2Size; ++bit)
        if (k & (1 << bit))
            reversed |= 1 << (log2Size - 1 - bit);
    return reversed;
}

double zunFFT::Magnitude(int k) const
{
    const int at = Permute(k);
    return std::hypot(re[at], im[at]);
}

double zunFFT::MaxAmp() const
{
    double most = 0;
    for (int i = 0; i < size; ++i)
        most = std::fmax(most, std::hypot(re[i], im[i]));
    return most;
}

int zunFFT::Percentage(int k) const
{
    const double percent = largest > 0 ? Magnitude(k) * 100 / largest : 0;
    // NaN samples must not reach the integer conversion; rounding may pass 100 a little.
    return percent >= 0 ? static_cast<int>(std::fmin(percent, 100.0)) : 0;
}

bool zunFFT::GenerateBarsFrequencies(int bars, const float* centres, float* out) const
{
    if (size < 2 || bars < 2)
        return false;
    for (int i = 0; i < bars; ++i)
        out[i] = 0;
    // Bins rise in frequency, so the bar index only moves forward.
    int bar = 0;
    // The first bar reaches as far below its centre as above it: centres 100 and 200 give it 50 to
    // 150.
    float lower = centres[0] - ((centres[0] + centres[1]) / 2 - centres[0]);
    float upper = (centres[0] + centres[1]) / 2;
    for (int k = 0; k < size / 2; ++k)
    {
        const float f = static_cast<float>(k) * rate / static_cast<float>(size);
        while (f >= upper && bar < bars - 1)
        {
            ++bar;
            lower = upper;
            // The last bar has no upper neighbour and ends at its own centre, which is itself
            // excluded.
            upper = bar + 1 < bars ? (centres[bar] + centres[bar + 1]) / 2 : centres[bar];
        }
        if (f >= upper)
            break; // above the last centre: no bar
        if (f >= lower)
            out[bar] += static_cast<float>(Percentage(k));
    }
    return true;
}

bool zunFFT::GenerateBarsLinear(int bars, float fmin, float fmax, float* out) const
{
    // Written as a negation so that a NaN limit is refused too.
    if (size < 2 || bars < 1 || !(fmax > fmin))
        return false;
    for (int i = 0; i < bars; ++i)
        out[i] = 0;
    for (int k = 0; k < size / 2; ++k)
    {
        const float f = static_cast<float>(k) * rate / static_cast<float>(size);
        const double place = std::round((f - fmin) / (fmax - fmin) * bars);
        // With 10 bars over 0 to 1000, frequency 40 rounds to bar 0 and 60 to bar 1; frequencies
        // outside the limits are counted in the end bars.
        const int bar = place < 0 ? 0 : (place > bars - 1 ? bars - 1 : static_cast<int>(place));
        out[bar] += static_cast<float>(Percentage(k));
    }
    return true;
}
