#include "AudioResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Vokeri::AudioData;
using Vokeri::AudioResampler;

namespace
{
void Fill(AudioData& block, const std::vector<float>& values)
{
    block.Copy(values.data(), static_cast<int>(values.size()), true);
}

std::vector<float> Ramp(int count, float from)
{
    std::vector<float> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = from + i;
    return out;
}
}

TEST(AudioResampler, EqualCountsCopy)
{
    AudioResampler resampler;
    AudioData src, dst;
    Fill(src, {1, 2, 3});
    dst.New(3);
    resampler.Resample(src, dst);
    EXPECT_EQ(std::vector<float>(dst.GetSamples(), dst.GetSamples() + 3), (std::vector<float>{1, 2, 3}));
}

TEST(AudioResampler, AnEmptyDestinationIsLeftAlone)
{
    AudioResampler resampler;
    AudioData src, dst;
    Fill(src, {1, 2, 3});
    dst.New(4);
    dst.SetCount(0);
    resampler.Resample(src, dst);
    dst.SetCount(4);
    EXPECT_EQ(dst.GetSamples()[0], 0.0f);
}

// On a ramp the interpolation is exact, so every output equals its input position
// minus the one-sample lag, across block borders too.
TEST(AudioResampler, InterpolationLagsOneInputSampleAndJoinsBlocks)
{
    AudioResampler resampler;
    resampler.Setup(160, 320);
    AudioData src, dst;
    dst.New(320);
    for (int block = 0; block < 3; ++block)
    {
        SCOPED_TRACE(block);
        Fill(src, Ramp(160, 160.0f * block));
        resampler.Resample(src, dst);
        for (int i = 0; i < 320; ++i)
        {
            const float position = 160.0f * block + i / 2.0f;
            const float expected = block == 0 && i < 2 ? 0.0f : position - 1; // before: 0
            ASSERT_FLOAT_EQ(dst.GetSamples()[i], expected) << "output " << i;
        }
        // src[159] is reached only at the start of the next block.
        EXPECT_LT(dst.GetSamples()[319], src.GetSamples()[159]);
    }
}

TEST(AudioResampler, AveragingFollowsTheIntegerRanges)
{
    struct Case
    {
        int in;
        int out;
    };
    const Case cases[] = {{512, 92}, {320, 160}, {441, 80}, {7, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in << " to " << c.out);
        AudioResampler resampler;
        AudioData src, dst;
        Fill(src, Ramp(c.in, 0.0f));
        dst.New(c.out);
        resampler.Resample(src, dst);
        long start = 0;
        for (int j = 1; j <= c.out; ++j)
        {
            const long end = static_cast<long>(j) * c.in / c.out;
            // The mean of the ramp over [start, end).
            ASSERT_NEAR(dst.GetSamples()[j - 1], (start + end - 1) / 2.0, 1e-3) << "output " << j - 1;
            start = end;
        }
        EXPECT_EQ(start, c.in);
    }
}

TEST(AudioResampler, DownsamplingByTwoAveragesPairs)
{
    AudioResampler resampler;
    AudioData src, dst;
    Fill(src, {1, 3, -2, 2, 0.5f, 0.5f});
    dst.New(3);
    resampler.Resample(src, dst);
    EXPECT_EQ(std::vector<float>(dst.GetSamples(), dst.GetSamples() + 3), (std::vector<float>{2, 0, 0.5f}));
}

// A tone resampled up in engine-sized blocks has no step at the borders: no jump
// between neighbours exceeds what the tone itself moves in one input sample.
TEST(AudioResampler, BlockBordersAreSmoothAtDeviceRates)
{
    struct Case
    {
        int in;
        int out;
    };
    const Case cases[] = {{92, 512}, {87, 480}, {160, 320}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in << " to " << c.out);
        AudioResampler resampler;
        AudioData src, dst;
        dst.New(c.out);
        const double step = 2 * M_PI * 300 / 8000; // radians per input sample
        float previous = 0.0f;
        float largestJump = 0.0f;
        for (int block = 0; block < 20; ++block)
        {
            std::vector<float> tone(c.in);
            for (int i = 0; i < c.in; ++i)
                tone[i] = static_cast<float>(std::sin(step * (block * c.in + i)));
            Fill(src, tone);
            resampler.Resample(src, dst);
            for (int i = 0; i < c.out; ++i)
            {
                largestJump = std::max(largestJump, std::fabs(dst.GetSamples()[i] - previous));
                previous = dst.GetSamples()[i];
            }
        }
        EXPECT_LT(largestJump, step * c.in / c.out * 1.01);
    }
}
