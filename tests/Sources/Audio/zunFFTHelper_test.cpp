/*
 * Checks the spectrum bars computed from blocks of samples. Setup fixes the rate, the number of
 * bars and the frequency range, and Process turns one block into bar heights. Heights carry over
 * between blocks, since a bar falls back gradually, so results depend on what the tap was fed
 * before.
 */
#include "Audio/zunFFTHelper.h"

#include "AllocationCounter.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// On a tie the lowest bar wins, so equal bars give 0.
int LoudestBar(const zunFFTHelper& tap)
{
    int loudest = 0;
    for (int i = 1; i < tap.GetBarsCount(); ++i)
        if (tap.GetBar(i) > tap.GetBar(loudest))
            loudest = i;
    return loudest;
}

TEST(zunFFTHelper, CentresCrowdAtTheLowEnd)
{
    zunFFTHelper tap;
    // The centres grow with the square of the index: 500 + i² × 4500 / 31². Bar 16 lies at about
    // 1699 Hz, well below the middle of the range.
    ASSERT_TRUE(tap.Setup(44100, 32, true, 500, 5000));
    EXPECT_FLOAT_EQ(tap.GetCentre(0), 500);
    EXPECT_FLOAT_EQ(tap.GetCentre(1), 500 + 4500.0f / 961);
    EXPECT_FLOAT_EQ(tap.GetCentre(16), 500 + 256 * 4500.0f / 961);
    EXPECT_FLOAT_EQ(tap.GetCentre(31), 5000);
}

TEST(zunFFTHelper, RefusesFewerThanTwoBars)
{
    zunFFTHelper tap;
    EXPECT_FALSE(tap.Setup(44100, 1, true, 500, 5000));
    // A sample rate of 0 is refused as well, and a refused tap has no bars.
    EXPECT_FALSE(tap.Setup(0, 32, true, 500, 5000));
    EXPECT_EQ(tap.GetBarsCount(), 0);
}

TEST(zunFFTHelper, ASineLightsTheBarAroundItsFrequency)
{
    zunFFTHelper tap;
    ASSERT_TRUE(tap.Setup(44100, 32, true, 500, 5000));
    // Up high the bars are wider than the 86 Hz bins; a sine on the bin nearest a bar's
    // centre is a single bin.
    for (int bar : {18, 24, 30})
    {
        SCOPED_TRACE(bar);
        const double binWidth = 44100.0 / 512;
        // For bar 18 the centre is about 2017 Hz, or 23.4 bins; rounding to 23 gives a sine of
        // about 1981 Hz.
        const double frequency = std::round(tap.GetCentre(bar) / binWidth) * binWidth;
        const auto block = TestSignals::Sine(frequency, 44100, 512, 0.8);
        // A new tap for each tone, so no bar still falling from the tone before can be the
        // loudest. The outer tap only supplies the centres.
        zunFFTHelper fresh;
        ASSERT_TRUE(fresh.Setup(44100, 32, true, 500, 5000));
        fresh.Process(block.data(), 512);
        EXPECT_EQ(LoudestBar(fresh), bar);
        EXPECT_GT(fresh.GetBar(bar), 0.5f);
    }
}

TEST(zunFFTHelper, SilenceGivesBarsOfZero)
{
    zunFFTHelper tap;
    ASSERT_TRUE(tap.Setup(44100, 32, true, 500, 5000));
    const std::vector<float> silence(512, 0.0f);
    tap.Process(silence.data(), 512);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(tap.GetBar(i), 0.0f);
}

TEST(zunFFTHelper, ABarFallsBackFasterEachBlock)
{
    zunFFTHelper tap;
    ASSERT_TRUE(tap.Setup(44100, 32, true, 500, 5000));
    // Makes room for the block size in advance, because Process must not allocate in the counted
    // loop. The drops vector is reserved for the same reason.
    tap.Reserve(512);
    const auto tone = TestSignals::Sine(tap.GetCentre(8), 44100, 512, 1.0);
    tap.Process(tone.data(), 512);
    const float top = tap.GetBar(8);
    ASSERT_GT(top, 0.9f);
    const std::vector<float> silence(512, 0.0f);
    std::vector<float> drops;
    drops.reserve(100);
    float previous = top;
    int blocks = 0;
    AllocationCounter counter;
    // The limit of 100 ends the loop if the bar never reaches 0, and keeps push_back within the
    // reserved space.
    while (tap.GetBar(8) > 0 && blocks < 100)
    {
        tap.Process(silence.data(), 512);
        drops.push_back(previous - tap.GetBar(8));
        previous = tap.GetBar(8);
        ++blocks;
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_LT(blocks, 100) << "falls back to 0";
    // The first silent block finds a fall speed of 0; each later one falls further.
    EXPECT_EQ(drops[0], 0.0f);
    // The last drop is left out: it stops at 0 and may be shorter than the one before.
    for (size_t i = 2; i + 1 < drops.size(); ++i)
        EXPECT_GT(drops[i], drops[i - 1]);
}

}
