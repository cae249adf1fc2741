/*
 * Runs the step function from a repeating timer on a separate thread with its own GLib context.
 * Start launches Body, which iterates the loop until Stop sets the flag, wakes the context and
 * joins; Start may then be called again, and the step count carries on.
 */
#include "EngineThread.h"

#include "EventLoop.h"

#include <glib.h>

#include <cstdio>
#include <system_error>

EngineThread::EngineThread(std::function<void()> step) : step(std::move(step)), context(g_main_context_new())
{
}

EngineThread::~EngineThread()
{
    // The thread must be gone before the context it iterates is released.
    Stop();
    g_main_context_unref(context);
}

bool EngineThread::Start()
{
    if (thread.joinable())
        return false;
    stopping.store(false);
    try
    {
        thread = std::thread(&EngineThread::Body, this);
    }
    catch (const std::system_error& error)
    {
        std::fprintf(stderr, "engine thread: cannot start: %s\n", error.what());
        return false;
    }
    return true;
}

void EngineThread::Stop()
{
    if (!thread.joinable())
        return;
    stopping.store(true);
    // Wakes the loop even when it is not yet waiting: the next wait returns at once.
    g_main_context_wakeup(context);
    thread.join();
}

void EngineThread::Body()
{
    // Has to come before the EventLoop is made, since the loop and its timer attach to whatever
    // context is the thread's default at that moment.
    g_main_context_push_thread_default(context);
    {
        EventLoop loop;
        constexpr double kStepSeconds = 1.0 / kStepsPerSecond;
        EventLoopTimers::Timer* timer = loop.Add(kStepSeconds, kStepSeconds, [this] {
            step();
            steps.fetch_add(1, std::memory_order_relaxed);
        });
        while (!stopping.load())
            EventLoop::Iterate(true);
        loop.Remove(timer);
    }
    g_main_context_pop_thread_default(context);
}
