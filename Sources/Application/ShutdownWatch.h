#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VokeriApplication
{
// Bounds the program's end whatever a step of it waits for (a sound server that does
// not answer, a web request in flight): the steps are named as they begin, a slow one
// is logged with its time on standard error, and when the whole end runs past its limit
// the process ends there (the preferences are written on every change, so they are
// kept). Made and stepped on the UI thread; its watcher thread only reads the step.
class ShutdownWatch
{
public:
    explicit ShutdownWatch(std::chrono::milliseconds limit);
    ~ShutdownWatch();
    ShutdownWatch(const ShutdownWatch&) = delete;
    ShutdownWatch& operator=(const ShutdownWatch&) = delete;

    // The step now beginning; the one before it ends.
    void Step(const char* name);

private:
    using Clock = std::chrono::steady_clock;
    void EndStep();
    void Watch(std::chrono::milliseconds limit);

    std::mutex lock; // guards step and finished
    std::condition_variable done;
    const char* step = "starting"; // written by the UI thread, read by the watcher
    bool finished = false;
    Clock::time_point stepStart = Clock::now(); // UI thread only
    std::thread watcher;
};
}
