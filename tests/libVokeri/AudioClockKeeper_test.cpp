#include "AudioClockKeeper.h"

#include <gtest/gtest.h>

using Vokeri::AudioClock;
using Vokeri::AudioClockKeeper;

namespace
{
constexpr double kStep = 1.0 / 30;
constexpr double kBlock = 512.0 / 44100;

TEST(AudioClockKeeper, StandsInForTheStreamOnlyWhileNoBlockComes)
{
    AudioClock clock;
    AudioClockKeeper keeper(clock);
    double now = 100.0;
    // No stream yet: after the first 0.1 s the clock follows the monotonic clock.
    for (int i = 0; i < 31; ++i, now += kStep)
        keeper.Tick(now);
    EXPECT_NEAR(clock.Seconds(), 1.0 - 0.1, 2 * kStep);
    EXPECT_FALSE(keeper.StreamHasRun());

    // A running stream is the only clock: engine steps add nothing.
    const double before = clock.Seconds();
    for (int i = 0; i < 30; ++i, now += kStep)
    {
        keeper.BlockProcessed(kBlock);
        keeper.BlockProcessed(kBlock);
        keeper.BlockProcessed(kBlock);
        keeper.Tick(now);
    }
    EXPECT_NEAR(clock.Seconds() - before, 90 * kBlock, 1e-9);
    EXPECT_TRUE(keeper.StreamHasRun());

    // The stream stops: the fallback takes over again after 0.1 s.
    const double stopped = clock.Seconds();
    for (int i = 0; i < 60; ++i, now += kStep)
        keeper.Tick(now);
    EXPECT_NEAR(clock.Seconds() - stopped, 2.0 - 0.1, 2 * kStep);
}

TEST(AudioClockKeeper, TestsCanTurnTheFallbackOff)
{
    AudioClock clock;
    AudioClockKeeper keeper(clock);
    keeper.SetFallback(false);
    for (int i = 0; i < 100; ++i)
        keeper.Tick(i * kStep);
    EXPECT_EQ(clock.Seconds(), 0.0);
}
}
