#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

typedef struct _GMainContext GMainContext;

// The engine thread: a GLib main loop on a context of its own, pushed as the thread's
// default context, so that everything the step opens (the push socket's sources)
// reports on this thread between steps. The step runs kStepsPerSecond times a second,
// paced from monotonic-clock deadlines; a step that overran is followed by the next at
// once, and a loop that fell a whole step behind resumes from now instead of bursting.
class EngineThread
{
public:
    static constexpr int kStepsPerSecond = 30;

    // `step` runs on the engine thread only.
    explicit EngineThread(std::function<void()> step);
    // Stops the thread first.
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // Controlling thread. False when the thread is already running or cannot be made.
    bool Start();
    // Controlling thread: ends the loop after the step in progress and waits for the
    // thread. Does nothing when it is not running.
    void Stop();
    // Any thread: steps run since construction.
    uint64_t StepsRun() const { return steps.load(std::memory_order_relaxed); }

private:
    void Body();

    std::function<void()> step;
    GMainContext* context;             // made by the constructor, run by the engine thread
    std::thread thread;                // controlling thread only
    std::atomic<bool> stopping{false}; // written by the controlling thread, read by the engine thread
    std::atomic<uint64_t> steps{0};    // written by the engine thread, read by any
};
