/*
 * Checks a peak meter with blocks of constant samples, whose peak is known. A peak sets a target
 * on a logarithmic scale; the level climbs towards it at a limited rate, holds for a number of
 * samples, then falls at one full scale per second. Time is counted in samples against the sample
 * rate, so the expected levels follow from the block lengths.
 */
#include "AudioLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vokeri::AudioData;
using Vokeri::AudioLevel;

namespace
{
void Constant(AudioData& block, int count, float value)
{
    const std::vector<float> samples(count, value);
    block.Copy(samples.data(), count, true);
}
}

TEST(AudioLevel, ReadsPeaksOnALogarithmicScale)
{
    struct Case
    {
        float peak;
        float level;
    };
    // The level is 1.5 * ln(1 + |peak|), capped at 1: a peak of 0.95 gives 1.5 * ln(1.95), about
    // 1.002, and so already reads as full scale.
    const Case cases[] = {
        {0.0f, 0.0f},
        {0.1f, static_cast<float>(1.5 * std::log(1.1))},
        {-0.5f, static_cast<float>(1.5 * std::log(1.5))},
        {0.95f, 1.0f},
        {1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.peak);
        AudioLevel meter;
        AudioData block;
        Constant(block, 8000, c.peak); // one second: the level can reach any target
        meter.Measure(block);
        EXPECT_NEAR(meter.GetLevel(), c.level, 1e-6);
    }
}

TEST(AudioLevel, AttacksHoldsThenReleases)
{
    AudioLevel meter;
    AudioData loud, quiet;
    Constant(loud, 80, 1.0f); // 10 ms at 8000 Hz
    Constant(quiet, 80, 0.0f);

    // A block of 80 samples raises the level by at most 0.2, so full scale takes five blocks, or
    // 50 ms.
    const float rising[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (float expected : rising)
    {
        meter.Measure(loud);
        ASSERT_NEAR(meter.GetLevel(), expected, 1e-5);
    }
    for (int block = 0; block < 10; ++block) // 800 samples of hold
    {
        meter.Measure(quiet);
        ASSERT_EQ(meter.GetLevel(), 1.0f) << "block " << block;
    }
    for (int block = 1; block <= 5; ++block) // then 1 full scale per second
    {
        meter.Measure(quiet);
        ASSERT_NEAR(meter.GetLevel(), 1.0f - 0.01f * block, 1e-5);
    }
}

TEST(AudioLevel, HoldFollowsTheSampleRate)
{
    AudioLevel meter;
    meter.SetSamplerate(44100);
    AudioData loud, quiet;
    Constant(loud, 44100, 1.0f);
    Constant(quiet, 512, 0.0f);
    meter.Measure(loud);
    meter.Measure(quiet); // 800 samples hold: two blocks of 512
    meter.Measure(quiet);
    EXPECT_EQ(meter.GetLevel(), 1.0f);
    // The second block outran the hold by 224 samples, yet the fall starts only with this one and
    // counts all of its 512 samples.
    meter.Measure(quiet);
    EXPECT_NEAR(meter.GetLevel(), 1.0f - 512.0f / 44100, 1e-5);
}

TEST(AudioLevel, SilenceLetsTheLevelFallToZeroOnly)
{
    AudioLevel meter;
    AudioData loud;
    Constant(loud, 8000, 1.0f);
    meter.Measure(loud);
    // Silence lowers the level without any hold: 4000 / 8000 takes off 0.5 at once. The 8000
    // samples after that would lead to -0.5, so the level stops at 0.
    meter.MeasureSilence(4000);
    EXPECT_NEAR(meter.GetLevel(), 0.5f, 1e-6);
    meter.MeasureSilence(8000);
    EXPECT_EQ(meter.GetLevel(), 0.0f);
}

TEST(AudioLevel, MeasureMaxTakesA16BitPeakAndHoldsLonger)
{
    AudioLevel meter;
    meter.MeasureMax(32767.0f, 8000);
    EXPECT_EQ(meter.GetLevel(), 1.0f);
    // The hold is 3000 samples here: 2999 and 1 use it up, and only the next call lowers the
    // level, by 80 / 8000 = 0.01.
    meter.MeasureMax(0.0f, 2999);
    EXPECT_EQ(meter.GetLevel(), 1.0f);
    meter.MeasureMax(0.0f, 1);
    EXPECT_EQ(meter.GetLevel(), 1.0f); // the counter has just run out
    meter.MeasureMax(0.0f, 80);
    EXPECT_NEAR(meter.GetLevel(), 0.99f, 1e-6);
}

TEST(AudioLevel, GetLevelReportsOnlyChanges)
{
    AudioLevel meter;
    // Starts outside the meter's range, so the first call has to overwrite it.
    float level = -1.0f;
    EXPECT_TRUE(meter.GetLevel(level));
    EXPECT_EQ(level, 0.0f);
    EXPECT_FALSE(meter.GetLevel(level));
    meter.MeasureMax(16000.0f, 80);
    EXPECT_TRUE(meter.GetLevel(level));
    EXPECT_GT(level, 0.0f);
}
