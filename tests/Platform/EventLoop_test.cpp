#include "EventLoop.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
// Each test runs on its own thread-default context, so timers of one cannot leak into
// another or into the global default context.
class EventLoopTest : public ::testing::Test
{
protected:
    EventLoopTest() : context(g_main_context_new()) { g_main_context_push_thread_default(context); }
    ~EventLoopTest() override
    {
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }
    GMainContext* context;
};
}

TEST_F(EventLoopTest, TimersFireInDueOrderOnTheRunningLoop)
{
    EventLoop loop;
    std::string order;
    EventLoopTimers::Timer* repeating = nullptr;
    EventLoopTimers::Timer* late = loop.Add(0.03, 0, [&] { order += 'L'; });
    EventLoopTimers::Timer* early = loop.Add(0.001, 0, [&] { order += 'E'; });
    repeating = loop.Add(0.005, 0.005, [&] {
        order += 'R';
        if (order.find('L') != std::string::npos)
        {
            loop.Remove(repeating); // removing itself from its own callback
            loop.Quit();
        }
    });
    ASSERT_NE(late, nullptr);
    loop.Run();
    EXPECT_EQ(order.front(), 'E');
    EXPECT_EQ(order.back(), 'R');
    EXPECT_GE(std::count(order.begin(), order.end(), 'R'), 2);
    EXPECT_EQ(std::count(order.begin(), order.end(), 'L'), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), 'E'), 1);
    EXPECT_TRUE(loop.Remove(early));
    EXPECT_TRUE(loop.Remove(late));
    EXPECT_FALSE(loop.Remove(nullptr));
}

TEST_F(EventLoopTest, NextFireCanBeBroughtForward)
{
    EventLoop loop;
    int fired = 0;
    EventLoopTimers::Timer* timer = loop.Add(3600, 3600, [&] {
        ++fired;
        loop.Quit();
    });
    EXPECT_TRUE(loop.SetNextFire(timer, 0));
    loop.Run();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(EventLoop::Iterate(false)); // next firing is an hour away again
    EXPECT_TRUE(loop.Remove(timer));
    EXPECT_FALSE(loop.SetNextFire(nullptr, 0));
}

TEST(EventLoopClock, MonotonicMicrosecondsNeverGoBack)
{
    int64_t previous = EventLoop::MonotonicMicroseconds();
    for (int i = 0; i < 1000; ++i)
    {
        int64_t now = EventLoop::MonotonicMicroseconds();
        EXPECT_GE(now, previous);
        previous = now;
    }
    EXPECT_GT(previous, 0);
}

namespace
{
bool OnUiThreadElsewhere()
{
    bool onUiThread = true;
    std::thread([&] { onUiThread = EventLoop::OnUiThread(); }).join();
    return onUiThread;
}
}

// A loop on the process's default context makes its thread the UI thread; the engine
// thread's loop, on a context of its own, does not take that over.
TEST(EventLoopUiThread, IsTheThreadThatMadeALoopOnTheDefaultContext)
{
    EventLoop uiLoop;
    EXPECT_TRUE(EventLoop::OnUiThread());
    EXPECT_FALSE(OnUiThreadElsewhere());

    bool engineThreadOnUiThread = true;
    std::thread([&] {
        GMainContext* own = g_main_context_new();
        g_main_context_push_thread_default(own);
        {
            EventLoop engineLoop;
            engineThreadOnUiThread = EventLoop::OnUiThread();
        }
        g_main_context_pop_thread_default(own);
        g_main_context_unref(own);
    }).join();
    EXPECT_FALSE(engineThreadOnUiThread);
    EXPECT_TRUE(EventLoop::OnUiThread());
}

TEST(EventLoopUiThreadDeathTest, RequiringTheUiThreadElsewhereAbortsNamingTheFunction)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EventLoop uiLoop;
    EventLoop::RequireUiThread("ChannelDisplay::Refresh"); // on it: returns
    EXPECT_DEATH(std::thread([] { EventLoop::RequireUiThread("ChannelDisplay::Refresh"); }).join(),
                 "ChannelDisplay::Refresh called off the UI thread");
}
