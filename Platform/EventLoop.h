#pragma once
#include "EventLoopTimers.h"

#include <cstdint>

typedef struct _GMainLoop GMainLoop;

// GLib's main loop on the calling thread's thread-default main context (the global
// default context when the thread has pushed none), which is also the loop GTK runs.
// Timers are installed on the context of the thread that adds them and fire on the
// thread that runs that context. A loop made on the process's default context makes its
// thread the UI thread: the one that runs GTK, the windows and the engine's delegate.
class EventLoop : public EventLoopTimers
{
public:
    EventLoop();
    ~EventLoop() override;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Timer* Add(double delaySeconds, double intervalSeconds, Callback callback) override;
    bool Remove(Timer* timer) override;
    bool SetNextFire(Timer* timer, double delaySeconds) override;

    // Runs the context this loop was made on until Quit (from a callback on that thread).
    void Run();
    void Quit();
    // Handles what is ready on the calling thread's context; with mayBlock, waits for
    // something first. True when something was handled.
    static bool Iterate(bool mayBlock);

    // How many loops the calling thread is dispatching from: 0 outside any, 1 within a
    // callback of the outermost loop, more within loops run from callbacks.
    static int DispatchDepth();

    // True on the UI thread, and on any thread while no loop has been made on the
    // default context.
    static bool OnUiThread();
    // Unless OnUiThread: says which function was called off the UI thread, and aborts.
    static void RequireUiThread(const char* function);

    // Microseconds on CLOCK_MONOTONIC: time since the system started, never set back.
    static int64_t MonotonicMicroseconds();

private:
    GMainLoop* loop;
};

// Debug and sanitizer builds stop at once, naming the function, when code that touches
// windows is called from another thread than the UI thread; other builds leave it out.
#if !defined(NDEBUG) && !defined(VOKERI_THREAD_CHECKS)
#define VOKERI_THREAD_CHECKS
#endif
#ifdef VOKERI_THREAD_CHECKS
#define VOKERI_UI_THREAD_ONLY() EventLoop::RequireUiThread(__PRETTY_FUNCTION__)
#else
#define VOKERI_UI_THREAD_ONLY() ((void)0)
#endif
