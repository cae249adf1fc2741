/*
 * Checks the transform against a plain Fourier sum, and the bar functions against sines that lie
 * exactly on a bin. A block goes in through ProcessSignal, after which the same object is asked
 * for magnitudes, permuted indices or bars. That order matters: without a successful transform the
 * bar functions return false, which one test checks.
 */
#include "Audio/zunFFT.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{

// X[k] = (1/N)·Σ x[m]·e^(-2πi·k·m/N), the block repeated to N points.
std::vector<std::complex<double>> NaiveDft(const std::vector<float>& block, int points)
{
    // Sums directly over the points for each bin, so it shares no butterfly or reordering step
    // with the code under test.
    std::vector<std::complex<double>> out(points);
    const int n = static_cast<int>(block.size());
    for (int k = 0; k < points; ++k)
    {
        std::complex<double> sum = 0;
        // The index wraps at the block's length: with 500 samples and 512 points, m = 500 to 511
        // read samples 0 to 11 again.
        for (int m = 0; m < points; ++m)
            sum += static_cast<double>(block[m % n]) * std::polar(1.0, -2 * M_PI * k * m / points);
        out[k] = sum / static_cast<double>(points);
    }
    return out;
}

// A transform of a sine on bin `bin` of a 512-point block at 51200 Hz (bin k: k × 100 Hz).
void TransformBin(zunFFT& fft, int bin)
{
    // Bin 5 becomes 500 Hz, which fits exactly 5 periods into 512 samples at 51200 Hz. Whole
    // periods keep the energy out of the neighbouring bins, so the tests can expect exact zeros
    // there.
    const auto block = TestSignals::Sine(bin * 100.0, 51200, 512, 0.5);
    ASSERT_TRUE(fft.ProcessSignal(51200, 512, block.data()));
}

TEST(zunFFT, Exp2CeilLog2)
{
    // The edges: 0 gives 1, a power of two stays as it is, and 0x80000001 would need 2^32, which
    // 32 bits cannot hold, so 0 is expected.
    const struct
    {
        unsigned int n, expected;
    } cases[] = {{0, 1},          {1, 1},     {2, 2},      {3, 4},
                 {500, 512},      {512, 512}, {513, 1024}, {0x80000000u, 0x80000000u},
                 {0x80000001u, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(exp2_ceil_log2(c.n), c.expected);
    }
}

TEST(zunFFT, MatchesANaiveDftBinForBin)
{
    // 500 samples are transformed as 512 points with the first 12 repeated at the end.
    for (int n : {2, 8, 500, 512})
    {
        SCOPED_TRACE(n);
        TestSignals::Noise noise(n);
        std::vector<float> block(n);
        for (float& sample : block)
            sample = noise.Next();
        zunFFT fft;
        ASSERT_TRUE(fft.ProcessSignal(44100, n, block.data()));
        const int points = static_cast<int>(exp2_ceil_log2(n));
        ASSERT_EQ(fft.GetSize(), points);
        const auto expected = NaiveDft(block, points);
        double largest = 0;
        for (int k = 0; k < points; ++k)
        {
            EXPECT_NEAR(fft.Magnitude(k), std::abs(expected[k]), 1e-9) << "bin " << k;
            largest = std::max(largest, std::abs(expected[k]));
        }
        EXPECT_NEAR(fft.GetLargestMagnitude(), largest, 1e-9);
    }
}

TEST(zunFFT, PermuteReversesTheLowBits)
{
    std::vector<float> block(8, 0.0f);
    zunFFT fft;
    ASSERT_TRUE(fft.ProcessSignal(8000, 8, block.data()));
    // Eight points take three bits: 1 is 001 and reverses to 100, which is 4, while 3 is 011 and
    // becomes 110, which is 6.
    const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(fft.Permute(k), expected[k]) << k;
}

TEST(zunFFT, RefusesBlocksBelowTwoPointsAndBarsBeforeATransform)
{
    zunFFT fft;
    float sample = 0.5f;
    float bars[4];
    const float centres[4] = {100, 200, 300, 400};
    EXPECT_FALSE(fft.GenerateBarsFrequencies(4, centres, bars));
    EXPECT_FALSE(fft.GenerateBarsLinear(4, 0, 1000, bars));
    EXPECT_FALSE(fft.ProcessSignal(44100, 1, &sample));
    EXPECT_FALSE(fft.ProcessSignal(44100, 0, &sample));
}

TEST(zunFFT, SilenceGivesEmptyBars)
{
    std::vector<float> block(512, 0.0f);
    zunFFT fft;
    ASSERT_TRUE(fft.ProcessSignal(44100, 512, block.data()));
    EXPECT_EQ(fft.GetLargestMagnitude(), 0.0);
    const float centres[3] = {500, 1000, 2000};
    // The 7s show whether silence really writes the bars: one left untouched would keep its 7.
    float bars[3] = {7, 7, 7};
    ASSERT_TRUE(fft.GenerateBarsFrequencies(3, centres, bars));
    for (float bar : bars)
        EXPECT_EQ(bar, 0.0f);
}

TEST(zunFFT, BinsFallIntoTheBarsAroundTheirCentres)
{
    // Inner borders lie halfway between centres, (1000 + 2000) / 2 = 1500, and belong to the upper
    // bar: bin 14 is 1400 Hz and falls into bar 0, bin 15 is 1500 Hz and falls into bar 1.
    const float centres[3] = {1000, 2000, 4000};
    // Bar ranges: [0, 1500), [1500, 3000), [3000, 4000); above 4000 Hz no bar.
    const struct
    {
        int bin;
        int bar; // -1: none
    } cases[] = {{5, 0}, {14, 0}, {15, 1}, {29, 1}, {30, 2}, {39, 2}, {40, -1}, {100, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bin);
        zunFFT fft;
        TransformBin(fft, c.bin);
        float bars[3];
        ASSERT_TRUE(fft.GenerateBarsFrequencies(3, centres, bars));
        // A bar of -1 matches no index, so all three bars must then be 0.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bars[i], i == c.bar ? 100.0f : 0.0f) << "bar " << i;
    }
}

TEST(zunFFT, LinearBarsRoundToTheNearestAndClamp)
{
    // 10 bars over 0..1000 Hz: bar = round(f / 100), clamped to 0..9.
    const struct
    {
        // Bin 30 is 3000 Hz, which rounds to bar 30 and is clamped to 9.
        int bin;
        int bar;
    } cases[] = {{2, 2}, {4, 4}, {9, 9}, {30, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bin);
        zunFFT fft;
        TransformBin(fft, c.bin);
        float bars[10];
        ASSERT_TRUE(fft.GenerateBarsLinear(10, 0, 1000, bars));
        EXPECT_EQ(bars[c.bar], 100.0f);
    }
}

}
