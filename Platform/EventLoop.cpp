#include "EventLoop.h"

#include <glib.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
// A timer is a GSource with only a ready time: GLib dispatches it once the monotonic
// clock reaches that time, and the dispatch sets the next one (or none). Used only on
// the thread that runs the timer's context.
struct TimerSource
{
    GSource source;
    gint64 intervalMicroseconds;
    EventLoopTimers::Callback* callback;
};

struct GlibTimer final : EventLoopTimers::Timer
{
    GSource* source; // one reference held
};

GSource* SourceOf(EventLoopTimers::Timer* timer)
{
    return static_cast<GlibTimer*>(timer)->source;
}

gint64 Microseconds(double seconds)
{
    return seconds > 0 ? static_cast<gint64>(seconds * 1e6) : 0;
}

gboolean Dispatch(GSource* source, GSourceFunc, gpointer)
{
    auto* timer = reinterpret_cast<TimerSource*>(source);
    if (timer->intervalMicroseconds > 0)
    {
        // Paced from the time it was due, so ticks do not drift; a loop that fell
        // behind resumes from now instead of firing a burst.
        gint64 next = g_source_get_ready_time(source) + timer->intervalMicroseconds;
        gint64 now = g_source_get_time(source);
        g_source_set_ready_time(source, next > now ? next : now + timer->intervalMicroseconds);
    }
    else
    {
        g_source_set_ready_time(source, -1);
    }
    // The callback may remove this timer: keep the source alive until it returns.
    g_source_ref(source);
    (*timer->callback)();
    g_source_unref(source);
    return G_SOURCE_CONTINUE;
}

void Finalize(GSource* source)
{
    delete reinterpret_cast<TimerSource*>(source)->callback;
}

GSourceFuncs kTimerFuncs = {nullptr, nullptr, Dispatch, Finalize, nullptr, nullptr};

// Written by each thread that makes a loop on the default context (in practice the main
// thread, once a run or once a test), read by any thread. The default id: none yet.
std::atomic<std::thread::id> uiThread;
}

EventLoop::EventLoop()
{
    GMainContext* context = g_main_context_ref_thread_default();
    loop = g_main_loop_new(context, FALSE);
    if (context == g_main_context_default())
        uiThread.store(std::this_thread::get_id());
    g_main_context_unref(context);
}

EventLoop::~EventLoop()
{
    g_main_loop_unref(loop);
}

EventLoopTimers::Timer* EventLoop::Add(double delaySeconds, double intervalSeconds, Callback callback)
{
    GSource* source = g_source_new(&kTimerFuncs, sizeof(TimerSource));
    auto* timerSource = reinterpret_cast<TimerSource*>(source);
    timerSource->intervalMicroseconds = Microseconds(intervalSeconds);
    timerSource->callback = new Callback(std::move(callback));
    g_source_set_ready_time(source, g_get_monotonic_time() + Microseconds(delaySeconds));
    GMainContext* context = g_main_context_ref_thread_default();
    g_source_attach(source, context);
    g_main_context_unref(context);
    auto* timer = new GlibTimer;
    timer->source = source;
    return timer;
}

bool EventLoop::Remove(Timer* timer)
{
    if (!timer)
        return false;
    g_source_destroy(SourceOf(timer));
    g_source_unref(SourceOf(timer));
    delete timer;
    return true;
}

bool EventLoop::SetNextFire(Timer* timer, double delaySeconds)
{
    if (!timer)
        return false;
    g_source_set_ready_time(SourceOf(timer), g_get_monotonic_time() + Microseconds(delaySeconds));
    return true;
}

void EventLoop::Run()
{
    g_main_loop_run(loop);
}

void EventLoop::Quit()
{
    g_main_loop_quit(loop);
}

bool EventLoop::Iterate(bool mayBlock)
{
    GMainContext* context = g_main_context_ref_thread_default();
    bool handled = g_main_context_iteration(context, mayBlock);
    g_main_context_unref(context);
    return handled;
}

int EventLoop::DispatchDepth()
{
    return g_main_depth();
}

bool EventLoop::OnUiThread()
{
    const std::thread::id owner = uiThread.load();
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

void EventLoop::RequireUiThread(const char* function)
{
    if (OnUiThread())
        return;
    std::fprintf(stderr, "%s called off the UI thread\n", function);
    std::abort();
}

int64_t EventLoop::MonotonicMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
