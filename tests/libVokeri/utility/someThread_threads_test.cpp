/*
 * Runs someThread subclasses on real threads to pin down its start, stop and join rules, and
 * checks that someTime::Wait follows a bound clock. The looping body asks Continue each turn, so a
 * stop request ends it at its next check. What the body shares with the test while it runs on its
 * own thread is atomic, which lets the test poll progress without a lock.
 */
#include "AudioClock.h"
#include "someThread.h"
#include "someTime.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// A body that loops until told to stop, counting its turns.
class Looper : public someThread
{
public:
    // Joined here and not left to the base destructor: the thread runs this class's Thread and
    // touches the atomics below, which must still exist.
    ~Looper() override { StopJoin(); }
    void Thread() override
    {
        started.store(true);
        while (Continue())
            turns.fetch_add(1);
        finished.store(true);
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<long> turns{0};
};

// A body that returns at once.
class OneShot : public someThread
{
public:
    ~OneShot() override { StopJoin(); }
    void Thread() override { runs.fetch_add(1); }
    std::atomic<int> runs{0};
};
}

TEST(someThreadThreads, RunsTheBodyUntilStopJoin)
{
    Looper looper;
    ASSERT_TRUE(looper.Run());
    // Stops only a loop proven to be turning, not one that has yet to start.
    while (looper.turns.load() < 1000)
        std::this_thread::yield();
    EXPECT_TRUE(looper.Continue());
    looper.StopJoin();
    EXPECT_TRUE(looper.finished.load());
    EXPECT_FALSE(looper.Continue());
}

TEST(someThreadThreads, NotifyStopEndsTheLoopAndJoinWaitsForIt)
{
    Looper looper;
    ASSERT_TRUE(looper.Run());
    while (!looper.started.load())
        std::this_thread::yield();
    looper.NotifyStop();
    looper.Join();
    EXPECT_TRUE(looper.finished.load());
    // After the join no thread is left to add turns, so this count must stay frozen.
    const long turns = looper.turns.load();
    looper.Join(); // a second join returns at once
    EXPECT_EQ(looper.turns.load(), turns);
}

TEST(someThreadThreads, RunRefusesASecondThreadUntilTheFirstIsJoined)
{
    OneShot shot;
    ASSERT_TRUE(shot.Run());
    // Refused even if the body has already returned: only the join makes room for a new thread.
    EXPECT_FALSE(shot.Run());
    shot.Join();
    ASSERT_TRUE(shot.Run());
    shot.StopJoin();
    EXPECT_EQ(shot.runs.load(), 2);
}

TEST(someThreadThreads, StopJoinWithoutAThreadReturnsAtOnce)
{
    OneShot shot;
    shot.StopJoin();
    shot.Join();
    EXPECT_EQ(shot.runs.load(), 0);
}

TEST(someThreadThreads, ExecuteRunsTheBodyOnTheCallingThread)
{
    struct Here : someThread
    {
        void Thread() override
        {
            id = std::this_thread::get_id();
            running = Continue();
        }
        std::thread::id id;
        bool running = false;
    } here;
    here.Execute();
    EXPECT_EQ(here.id, std::this_thread::get_id());
    EXPECT_TRUE(here.running);
}

TEST(someThreadThreads, WaitReturnsOnceAnotherThreadMovesTheBoundClockPastIt)
{
    Vokeri::AudioClock clock;
    someTime time;
    time.SetTimeReference(&clock);
    std::atomic<bool> waited{false};
    std::thread audio([&] {
        while (!waited.load())
        {
            clock.Advance(0.01);
            std::this_thread::yield();
        }
    });
    time.Wait(1.0);
    // Set only after Wait returns, since the clock stands still once the audio thread sees it, and
    // before the join, which would otherwise never end.
    waited.store(true);
    audio.join();
    EXPECT_GT(clock.Seconds(), 1.0);
}
