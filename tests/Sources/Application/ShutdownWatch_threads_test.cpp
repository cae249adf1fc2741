/*
 * Checks a watch over the end of the program: the step named last is the one blamed when the time
 * limit runs out, and a slow step is logged to stderr once it is over.
 */
#include "Application/ShutdownWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using VokeriApplication::ShutdownWatch;
using namespace std::chrono_literals;

TEST(ShutdownWatchTest, AnEndThatRunsPastItsLimitEndsTheProcessNamingTheStep)
{
    // The block runs in a child process, which the watch must end with code 0; code 3 would mean
    // that the sleep outlasted the 200 ms limit.
    EXPECT_EXIT(
        {
            ShutdownWatch watch(200ms);
            watch.Step("closing the main window");
            std::this_thread::sleep_for(30s);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "closing the main window did not finish within 0.2 s");
}

TEST(ShutdownWatchTest, SlowStepsAreLoggedWithTheirTimeAndQuickOnesNot)
{
    testing::internal::CaptureStderr();
    {
        ShutdownWatch watch(30s);
        watch.Step("a quick step");
        watch.Step("a slow step");
        std::this_thread::sleep_for(700ms);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ending: a slow step took 0."), std::string::npos) << said;
    EXPECT_EQ(said.find("quick"), std::string::npos) << said;
}
