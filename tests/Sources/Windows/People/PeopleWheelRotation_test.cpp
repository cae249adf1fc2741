#include "PeopleWheelRotation.h"

#include <gtest/gtest.h>

#include <vector>

using VokeriApplication::PeopleWheelRotation;

TEST(PeopleWheelRotationTest, TurnsTheTalkerToTheTopFastThenSlowlyThenCreeps)
{
    PeopleWheelRotation wheel;
    wheel.TurnTo(7, 2, 4); // the third of four
    EXPECT_FLOAT_EQ(wheel.Target(), 180);
    std::vector<float> speeds;
    while (wheel.Angle() < wheel.Target())
    {
        wheel.Step();
        speeds.push_back(wheel.Speed());
        ASSERT_LT(speeds.size(), 1000u);
    }
    ASSERT_GE(speeds.size(), 6u);
    EXPECT_EQ(std::vector<float>(speeds.begin(), speeds.begin() + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_LT(speeds.back(), 2.f) << "it slows near the target";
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
    EXPECT_FLOAT_EQ(wheel.Target(), 450);
}

TEST(PeopleWheelRotationTest, AfterLongUseTheCreepStillMovesAndTheAngleStaysWithinATurn)
{
    PeopleWheelRotation wheel;
    float before = wheel.Angle();
    // A day at 25 ticks a second.
    for (long tick = 0; tick < 25L * 86400; ++tick)
    {
        wheel.Step();
        ASSERT_GE(wheel.Angle(), 0.f);
        ASSERT_LT(wheel.Angle(), 360.f);
    }
    before = wheel.Angle();
    wheel.Step();
    const float moved = wheel.Angle() >= before ? wheel.Angle() - before : wheel.Angle() + 360 - before;
    EXPECT_NEAR(moved, PeopleWheelRotation::kCreep, 0.001);
    wheel.TurnTo(5, 2, 4);
    EXPECT_GE(wheel.Target(), wheel.Angle());
    EXPECT_LT(wheel.Target() - wheel.Angle(), 360.f);
}
