/*
 * Turns a block of real samples into a spectrum and spreads that over display bars. ProcessSignal
 * fills re and im, Transform works on them in place, and MaxAmp then finds the magnitude that the
 * percentages refer to. The spectrum stays in bit-reversed order, so reading one bin goes through
 * Permute. The bar generators use what the last successful ProcessSignal left behind. The arrays
 * can be longer than size, which is the length of the current transform.
 */
#include "Audio/zunFFT.h"

#include <algorithm>
#include <cmath>

unsigned int exp2_ceil_log2(unsigned int n)
{
    // Above 2^31 the shift would wrap power to 0 and the loop would never end.
    if (n > 0x80000000u)
        return 0;
    unsigned int power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

void zunFFT::GrowTemporary(int n)
{
    if (n <= static_cast<int>(re.size()))
        return;
    re.resize(n);
    im.resize(n);
    twiddleCos.resize(n / 2);
    twiddleSin.resize(n / 2);
    // The whole table is refilled because each step depends on n: entry 1 stands for 45 degrees
    // with 8 points but 22.5 with 16. n must be a power of two, or smaller transforms could not
    // step through it evenly.
    for (int j = 0; j < n / 2; ++j)
    {
        twiddleCos[j] = std::cos(2 * M_PI * j / n);
        twiddleSin[j] = std::sin(2 * M_PI * j / n);
    }
}

bool zunFFT::ProcessSignal(float signalRate, int n, const float* signal)
{
    // 2^30 is the largest power of two an int can hold. A refused block leaves the previous
    // spectrum and size in place.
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
    double* real = re.data();
    // A block of 3 samples fills 4 points as x0, x1, x2, x0. The factor 1/N is applied here, so
    // Transform needs no scaling.
    for (int start = 0; start < points; start += n)
    {
        const int end = std::min(points, start + n);
        for (int i = start; i < end; ++i)
            real[i] = signal[i - start] * scale;
    }
    // im still holds the output of the previous transform.
    std::fill(im.begin(), im.begin() + points, 0.0);
    Transform();
    largest = MaxAmp();
    return true;
}

// Decimation in frequency: natural order in, bit-reversed order out.
void zunFFT::Transform()
{
    double* real = re.data();
    double* imaginary = im.data();
    const double* cosines = twiddleCos.data();
    const double* sines = twiddleSin.data();
    // With 16 points allocated and 8 in use, the stride starts at 2, and it doubles as each stage
    // halves its blocks.
    const int stride0 = static_cast<int>(re.size()) / size;
    for (int half = size / 2, stride = stride0; half >= 2; half /= 2, stride *= 2)
    {
        for (int start = 0; start < size; start += 2 * half)
        {
            for (int j = 0; j < half; ++j)
            {
                const int a = start + j;
                const int b = a + half;
                // Both differences are taken before the sums overwrite the slots at a.
                const double dr = real[a] - real[b];
                const double di = imaginary[a] - imaginary[b];
                real[a] += real[b];
                imaginary[a] += imaginary[b];
                const double c = cosines[j * stride];
                const double s = sines[j * stride];
                // (dr + i·di)·(c - i·s)
                real[b] = dr * c + di * s;
                imaginary[b] = di * c - dr * s;
            }
        }
    }
    // The last stage's twiddle factor is 1.
    for (int a = 0; a < size; a += 2)
    {
        const double dr = real[a] - real[a + 1];
        const double di = imaginary[a] - imaginary[a + 1];
        real[a] += real[a + 1];
        imaginary[a] += imaginary[a + 1];
        real[a + 1] = dr;
        imaginary[a + 1] = di;
    }
}

// With 8 points, k = 3 (binary 011) gives 6 (110). Bits of k at or above log2Size are ignored, so
// k should be below size.
int zunFFT::Permute(int k) const
{
    int reversed = 0;
    for (int bit = 0; bit < log2Size; ++bit)
        if (k & (1 << bit))
            reversed |= 1 << (log2Size - 1 - bit);
    return reversed;
}

double zunFFT::Magnitude(int k) const
{
    const int at = Permute(k);
    return std::sqrt(re[at] * re[at] + im[at] * im[at]);
}

// A maximum does not depend on order, so the slots are read as stored, without Permute. Bin 0 and
// the upper half count too. A NaN power fails the comparison and is passed over.
double zunFFT::MaxAmp() const
{
    double most = 0; // squared
    for (int i = 0; i < size; ++i)
    {
        const double power = re[i] * re[i] + im[i] * im[i];
        if (power > most)
            most = power;
    }
    return std::sqrt(most);
}

int zunFFT::Percentage(int k) const
{
    const double percent = largest > 0 ? Magnitude(k) * 100 / largest : 0;
    // NaN samples must not reach the integer conversion; rounding may pass 100 a little.
    return percent >= 0 ? static_cast<int>(std::fmin(percent, 100.0)) : 0;
}

// Neighbouring bars meet halfway between their centres, which must be in rising order. The first
// range reaches as far below its centre as above it, and the last ends at its centre. Centres 100,
// 200 and 400 give the ranges 50 to 150, 150 to 300 and 300 to 400; bins outside them are not
// counted.
bool zunFFT::GenerateBarsFrequencies(int bars, const float* centres, float* out) const
{
    if (size < 2 || bars < 2)
        return false;
    for (int i = 0; i < bars; ++i)
        out[i] = 0;
    // Bins rise in frequency, so the bar index only moves forward.
    int bar = 0;
    float lower = centres[0] - ((centres[0] + centres[1]) / 2 - centres[0]);
    float upper = (centres[0] + centres[1]) / 2;
    for (int k = 0; k < size / 2; ++k)
    {
        const float f = static_cast<float>(k) * rate / static_cast<float>(size);
        while (f >= upper && bar < bars - 1)
        {
            ++bar;
            lower = upper;
            upper = bar + 1 < bars ? (centres[bar] + centres[bar + 1]) / 2 : centres[bar];
        }
        if (f >= upper)
            break; // above the last centre: no bar
        if (f >= lower)
            out[bar] += static_cast<float>(Percentage(k));
    }
    return true;
}

// Bins outside fmin to fmax are added to the first or last bar, not dropped. Places are rounded:
// with 10 bars over 0 to 1000 Hz, 140 Hz goes to bar 1 and 160 Hz to bar 2, while bar 9 takes
// everything from 850 Hz up.
bool zunFFT::GenerateBarsLinear(int bars, float fmin, float fmax, float* out) const
{
    if (size < 2 || bars < 1 || !(fmax > fmin))
        return false;
    for (int i = 0; i < bars; ++i)
        out[i] = 0;
    for (int k = 0; k < size / 2; ++k)
    {
        const float f = static_cast<float>(k) * rate / static_cast<float>(size);
        const double place = std::round((f - fmin) / (fmax - fmin) * bars);
        const int bar = place < 0 ? 0 : (place > bars - 1 ? bars - 1 : static_cast<int>(place));
        out[bar] += static_cast<float>(Percentage(k));
    }
    return true;
}
