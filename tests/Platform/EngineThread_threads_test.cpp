// The engine thread: its step runs on a thread of its own whose default main context
// is the engine's, so sources the step attaches there are dispatched between steps.
#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "EngineThread.h"

namespace
{

// Bounds a wait so a broken loop fails instead of hanging; never reached otherwise.
template <typename Condition>
bool WaitUntil(Condition done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

TEST(EngineThread, StepsRunOnTheEngineThreadWithItsOwnContext)
{
    std::atomic<std::thread::id> stepThread{};
    std::atomic<GMainContext*> stepContext{nullptr};
    std::atomic<bool> idleRanOnEngineThread{false};
    std::atomic<int> steps{0};
    EngineThread engine([&] {
        if (steps.fetch_add(1) != 0)
            return;
        stepThread = std::this_thread::get_id();
        stepContext = g_main_context_get_thread_default();
        // What a socket does: attach to the thread's default context.
        GSource* idle = g_idle_source_new();
        g_source_set_callback(
            idle,
            [](gpointer data) {
                *static_cast<std::atomic<bool>*>(data) = g_main_context_get_thread_default() != nullptr;
                return G_SOURCE_REMOVE;
            },
            &idleRanOnEngineThread, nullptr);
        g_source_attach(idle, g_main_context_get_thread_default());
        g_source_unref(idle);
    });
    ASSERT_TRUE(engine.Start());
    EXPECT_FALSE(engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.StepsRun() >= 3 && idleRanOnEngineThread; }));
    engine.Stop();

    EXPECT_NE(stepThread.load(), std::this_thread::get_id());
    EXPECT_NE(stepContext.load(), nullptr);
    EXPECT_NE(stepContext.load(), g_main_context_default());
    EXPECT_EQ(g_main_context_get_thread_default(), nullptr);
}

TEST(EngineThread, StopsAtOnceAndStartsAgain)
{
    std::atomic<int> steps{0};
    EngineThread engine([&] { ++steps; });
    engine.Stop(); // never started: nothing to do
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(engine.Start());
        engine.Stop(); // possibly before the first step
    }
    ASSERT_TRUE(engine.Start());
    const int before = steps;
    EXPECT_TRUE(WaitUntil([&] { return steps > before; }));
}

} // namespace
