/*
 * Checks the wheel's turning by itself, without a window or clock: TurnTo takes a talker's id,
 * index and the ring's count and sets a target, and each Step moves the angle towards it. The
 * tests cover the speed on the way, the choice of target, and the wrap that keeps the angle small.
 * Angles are in degrees and only go forward, apart from the wrap.
 */
#include "Windows/People/PeopleWheelRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using VokeriApplication::PeopleWheelRotation;

TEST(PeopleWheelRotationTest, TurnsTheTalkerToTheTopFastThenSlowlyThenCreeps)
{
    PeopleWheelRotation wheel;
    wheel.TurnTo(7, 2, 4); // the third of four
    // Four people stand 90 degrees apart, so index 2 gives 360 - 2 * 90 = 180.
    EXPECT_FLOAT_EQ(wheel.Target(), 180);
    std::vector<float> speeds;
    while (wheel.Angle() < wheel.Target())
    {
        wheel.Step();
        speeds.push_back(wheel.Speed());
        // Ends the test if the wheel stalls short of its target, where the loop would run forever.
        ASSERT_LT(speeds.size(), 1000u);
    }
    ASSERT_GE(speeds.size(), 6u);
    EXPECT_EQ(std::vector<float>(speeds.begin(), speeds.begin() + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_LT(speeds.back(), 2.f) << "it slows near the target";
    // The last step starts below 180 and is shorter than 2 degrees, so it cannot pass 182.
    EXPECT_LT(wheel.Angle(), 182.f);
    const float reached = wheel.Angle();
    wheel.Step();
    EXPECT_FLOAT_EQ(wheel.Speed(), PeopleWheelRotation::kCreep);
    EXPECT_FLOAT_EQ(wheel.Angle(), reached + PeopleWheelRotation::kCreep);
}

TEST(PeopleWheelRotationTest, TheSameTalkerDoesNotTurnItAgain)
{
    PeopleWheelRotation wheel;
    wheel.TurnTo(7, 2, 4);
    for (int i = 0; i < 200; ++i)
        wheel.Step();
    const float target = wheel.Target();
    // Index 1 would give 270, but the id is still 7, so the target must stay.
    wheel.TurnTo(7, 1, 4);
    EXPECT_FLOAT_EQ(wheel.Target(), target);
    wheel.TurnTo(8, 1, 4);
    EXPECT_FLOAT_EQ(wheel.Target(), 270) << "another talker turns it, never backwards";
}

TEST(PeopleWheelRotationTest, TheTargetIsNeverBehindTheAngle)
{
    PeopleWheelRotation wheel;
    wheel.TurnTo(1, 3, 4); // 90
    for (int i = 0; i < 60; ++i)
        wheel.Step();
    ASSERT_GT(wheel.Angle(), 90.f);
    wheel.TurnTo(2, 2, 4); // 180 is ahead
    EXPECT_FLOAT_EQ(wheel.Target(), 180);
    for (int i = 0; i < 60; ++i)
        wheel.Step();
    wheel.TurnTo(3, 3, 4); // 90 is behind: one turn on
    // The wheel has crept past 180, so 90 becomes 90 + 360 = 450 to keep it turning forward.
    EXPECT_FLOAT_EQ(wheel.Target(), 450);
}

TEST(PeopleWheelRotationTest, AfterLongUseTheCreepStillMovesAndTheAngleStaysWithinTenTurns)
{
    PeopleWheelRotation wheel;
    float before = wheel.Angle();
    // A day at 25 ticks a second.
    for (long tick = 0; tick < 25L * 86400; ++tick)
    {
        // Runs 2,160,000 times with no talker, so the wheel only creeps.
        wheel.Step();
        ASSERT_GE(wheel.Angle(), 0.f);
        ASSERT_LT(wheel.Angle(), PeopleWheelRotation::kWrap);
    }
    before = wheel.Angle();
    wheel.Step();
    // If this very step wraps, the new angle is the smaller one, and adding kWrap gives the true
    // distance.
    const float moved =
        wheel.Angle() >= before ? wheel.Angle() - before : wheel.Angle() + PeopleWheelRotation::kWrap - before;
    // Float steps widen as a value grows, so an angle without a wrap could in time swallow the
    // small creep.
    EXPECT_NEAR(moved, PeopleWheelRotation::kCreep, 0.001);
    wheel.TurnTo(5, 2, 4);
    EXPECT_GE(wheel.Target(), wheel.Angle());
    EXPECT_LT(wheel.Target() - wheel.Angle(), 360.f);
}

// Where a ring's first person is drawn, as a point on the unit circle.
static std::pair<double, double> OnCircle(float degrees)
{
    const double radians = degrees * M_PI / 180;
    return {std::cos(radians), std::sin(radians)};
}

TEST(PeopleWheelRotationTest, BothRingsMoveSmoothlyThroughTheWrap)
{
    PeopleWheelRotation wheel;
    // Creeping through the first wrap and a fast turn through the second.
    const long ticks = static_cast<long>(PeopleWheelRotation::kWrap / PeopleWheelRotation::kCreep) + 100;
    bool wrapped = false;
    for (long tick = 0; tick < 2 * ticks; ++tick)
    {
        if (tick == ticks)
            wheel.TurnTo(9, 1, 2);
        // Points are compared instead of degrees because 359 and 1 are far apart as numbers but
        // close on the circle.
        const auto outer = OnCircle(wheel.OuterRingAngle()), inner = OnCircle(wheel.InnerRingAngle());
        const float angle = wheel.Angle();
        wheel.Step();
        wrapped = wrapped || wheel.Angle() < angle;
        const auto outerNext = OnCircle(wheel.OuterRingAngle()), innerNext = OnCircle(wheel.InnerRingAngle());
        // A step turns the outer ring by at most about 30 degrees, the inner one by a tenth.
        ASSERT_LT(std::hypot(outerNext.first - outer.first, outerNext.second - outer.second), 0.6) << tick;
        // The chord of 3 degrees is 2 * sin(1.5°), about 0.052, just under the limit; for the
        // outer ring's 30 degrees it is about 0.52.
        ASSERT_LT(std::hypot(innerNext.first - inner.first, innerNext.second - inner.second), 0.06)
            << "the inner ring jumped at tick " << tick << ", angle " << angle;
    }
    // Without a wrap the loop would pass without having tested anything at the critical place.
    EXPECT_TRUE(wrapped);
}
