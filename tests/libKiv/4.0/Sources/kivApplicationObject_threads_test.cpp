#include "kivApplicationObject.h"

#include <atomic>
#include <gtest/gtest.h>

namespace
{
// A body that returns when asked, or, when stubborn, only when the test lets it.
class Worker : public kivApplicationObject
{
public:
    ~Worker() override
    {
        release = true;
        ThreadStop(60);
    }
    void ThreadCallback() override
    {
        ++bodies; // written by the worker's thread, read by the test's
        ++inside;
        while (stubborn ? !release.load() : ThreadKeepRunning())
        {
        }
        overlapped = overlapped || inside > 1;
        --inside;
    }
    // Cross-thread, written by the test's thread and read by the body (release,
    // stubborn) or the other way round (bodies, inside, overlapped).
    std::atomic<int> bodies{0};
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> stubborn{false};
    std::atomic<bool> release{false};
};
}

TEST(kivApplicationObjectThreads, StartStopAndStartAgain)
{
    Worker worker;
    EXPECT_FALSE(worker.ThreadStop(0)); // no thread
    EXPECT_FALSE(worker.ThreadLeave());
    ASSERT_TRUE(worker.ThreadStart());
    EXPECT_FALSE(worker.ThreadStart()); // one body at a time
    EXPECT_TRUE(worker.ThreadStop(60));
    EXPECT_EQ(worker.bodies, 1);
    EXPECT_FALSE(worker.ThreadKeepRunning());
    ASSERT_TRUE(worker.ThreadStart());
    EXPECT_TRUE(worker.ThreadKeepRunning());
    EXPECT_TRUE(worker.ThreadLeave()); // asks, does not wait
    EXPECT_TRUE(worker.ThreadStop(60));
    EXPECT_EQ(worker.bodies, 2);
}

TEST(kivApplicationObjectThreads, StopTellsTheTruthAboutABodyThatKeepsRunning)
{
    Worker worker;
    worker.stubborn = true;
    ASSERT_TRUE(worker.ThreadStart());
    EXPECT_FALSE(worker.ThreadStop(0));    // no wait at all
    EXPECT_FALSE(worker.ThreadStop(0.05)); // waited, still running
    EXPECT_FALSE(worker.ThreadStart());    // never a second body beside the first
    worker.release = true;
    EXPECT_TRUE(worker.ThreadStop(60));
    ASSERT_TRUE(worker.ThreadStart());
    EXPECT_TRUE(worker.ThreadStop(60)); // released: this body returns at once
    EXPECT_FALSE(worker.overlapped);
    EXPECT_EQ(worker.bodies, 2);
}
