/*
 * Steps an AudioClock by hand and checks what a bound someTimer reports, then checks the clock's
 * own precision and someTime's switch between a bound clock and the system's. A timer is due only
 * once the clock is strictly past start plus duration. Elapsed and Running both stop the timer
 * when they find it due, so the order of calls within a test matters.
 */
#include "someTimer.h"

#include <gtest/gtest.h>

// Every timer here runs on a stepped audio clock, so nothing depends on real time.
class SteppedTimer : public testing::Test
{
protected:
    // The timer keeps following this clock by its address, so the clock is declared first and
    // destroyed last.
    SteppedTimer() { timer.SetTimeReference(&clock); }
    Vokeri::AudioClock clock;
    someTimer timer;
};

TEST_F(SteppedTimer, NeverDueWhileTheClockStandsStill)
{
    const double durations[] = {0.0, 1.5, 1e-9};
    for (double duration : durations)
    {
        SCOPED_TRACE(duration);
        timer.Start(duration);
        for (int poll = 0; poll < 5; ++poll)
        {
            EXPECT_FALSE(timer.Elapsed());
            EXPECT_TRUE(timer.Running());
        }
        // Moves just past the deadline, 1.501 for a duration of 1.5, so the next round starts from
        // a stopped timer.
        clock.Advance(duration + 0.001);
        EXPECT_TRUE(timer.Elapsed());
    }
}

TEST_F(SteppedTimer, ElapsedIsTrueOnceAndOnlyPastTheDeadline)
{
    struct Case
    {
        const char* name;
        double duration;
        double step;
        bool due;
    };
    const Case cases[] = {
        {"before the deadline", 1.5, 1.4, false},
        {"exactly at the deadline", 1.5, 1.5, false},
        {"past the deadline", 1.5, 1.6, true},
        {"start 0 needs the clock to move", 0.0, 0.0, false},
        {"start 0 after one block", 0.0, 512.0 / 44100.0, true},
    };
    // The clock is not set back between cases: each Start counts from wherever it stands and
    // replaces a timer still running from the case before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        timer.Start(c.duration);
        clock.Advance(c.step);
        EXPECT_EQ(timer.Elapsed(), c.due);
        EXPECT_EQ(timer.IsRunning(), !c.due);
        // Elapsed is asked a second time only in the due cases, where the first call has already
        // stopped the timer.
        EXPECT_FALSE(c.due && timer.Elapsed()); // once per Start
    }
}

TEST_F(SteppedTimer, RunningIsTrueUntilTheDeadlineThenStops)
{
    timer.Start(1.0);
    clock.Advance(0.5);
    EXPECT_TRUE(timer.Running());
    clock.Advance(0.5);
    EXPECT_TRUE(timer.Running()); // not past yet
    clock.Advance(0.01);
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.Elapsed()); // Running already stopped it
}

TEST_F(SteppedTimer, StopwatchReadings)
{
    EXPECT_EQ(timer.GetStarted(), 0.0);
    EXPECT_EQ(timer.GetElapsed(), 0.0);

    clock.Advance(10.0);
    timer.Start(2.0);
    clock.Advance(0.5);
    // GetStarted counts from the start, GetElapsed from the deadline: 0.5 - 2.0 = -1.5. With a
    // duration of 0 the two coincide.
    EXPECT_DOUBLE_EQ(timer.GetStarted(), 0.5);
    EXPECT_DOUBLE_EQ(timer.GetElapsed(), -1.5);

    timer.Start(0.0); // round-trip stopwatch
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(timer.GetElapsed(), 0.25);

    timer.Stop();
    EXPECT_EQ(timer.GetStarted(), 0.0);
    EXPECT_EQ(timer.GetElapsed(), 0.0);
    clock.Advance(100.0);
    EXPECT_FALSE(timer.Elapsed()); // a stopped timer never becomes due
}

TEST_F(SteppedTimer, RestartGivesAFreshDeadline)
{
    timer.Start(1.5);
    clock.Advance(1.0);
    timer.Start(1.5);
    clock.Advance(1.0);
    // The clock is at 2.0, past the first deadline of 1.5 but short of the second, 1.0 + 1.5 =
    // 2.5. The next step reaches 2.6.
    EXPECT_FALSE(timer.Elapsed());
    clock.Advance(0.6);
    EXPECT_TRUE(timer.Elapsed());
}

TEST(AudioClock, KeepsBlockPrecisionAfterDaysOfAudio)
{
    // 100 days of 512-frame blocks at 44100 Hz, then one more block: a float clock
    // would not move at all.
    Vokeri::AudioClock clock;
    const double block = 512.0 / 44100.0;
    clock.Advance(100.0 * 24 * 3600);
    const double before = clock.Seconds();
    clock.Advance(block);
    // Near 8,640,000 s neighbouring doubles lie about 2e-9 apart, so a block of about 0.0116 s
    // survives well within this tolerance.
    EXPECT_NEAR(clock.Seconds() - before, block, 1e-6);

    someTimer timer;
    timer.SetTimeReference(&clock);
    timer.Start(0.0);
    EXPECT_FALSE(timer.Elapsed());
    clock.Advance(block);
    EXPECT_TRUE(timer.Elapsed());
}

TEST(someTime, SystemClockNeverGoesBack)
{
    someTime time;
    const double first = time.GetSeconds();
    EXPECT_GE(first, 0.0);
    double previous = first;
    for (int i = 0; i < 1000; ++i)
    {
        const double now = someTime::GetSystemSeconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(someTime, BindingFollowsTheBoundClockAndUnbindingReturnsToTheSystem)
{
    Vokeri::AudioClock clock;
    clock.Advance(12345.0);
    someTime time;
    time.SetTimeReference(&clock);
    EXPECT_EQ(time.GetSeconds(), 12345.0);
    time.SetTimeReference(nullptr);
    EXPECT_LT(time.GetSeconds(), 12345.0); // the test process has not run for hours
}
