/*
 * Runs a watcher thread beside the program's end: the UI thread names its steps, and the watcher
 * ends the process if the destructor has not set finished within the limit.
 */
#include "Application/ShutdownWatch.h"

#include <cstdio>
#include <cstdlib>

namespace VokeriApplication
{
namespace
{
constexpr std::chrono::milliseconds kSlowStep(500);
}

// The thread starts at once and uses the other members, so watcher must stay the last one
// declared.
ShutdownWatch::ShutdownWatch(std::chrono::milliseconds limit) : watcher([this, limit] { Watch(limit); })
{
}

ShutdownWatch::~ShutdownWatch()
{
    EndStep();
    {
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    done.notify_one();
    watcher.join();
}

void ShutdownWatch::Step(const char* name)
{
    EndStep();
    std::lock_guard<std::mutex> guard(lock);
    // Just the pointer is kept, so the name must outlive the step; a string literal does.
    step = name;
    stepStart = Clock::now();
}

void ShutdownWatch::EndStep()
{
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stepStart);
    std::lock_guard<std::mutex> guard(lock);
    if (took >= kSlowStep)
        std::fprintf(stderr, "vokeri: ending: %s took %.1f s\n", step, took.count() / 1000.0);
}

void ShutdownWatch::Watch(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> guard(lock);
    // The predicate also covers a finish set before this wait began, whose notification would
    // otherwise be missed.
    if (done.wait_for(guard, limit, [this] { return finished; }))
        return;
    std::fprintf(stderr, "vokeri: ending: %s did not finish within %.1f s of the end; ending now\n", step,
                 limit.count() / 1000.0);
    // _Exit runs no destructors and need not flush streams, so buffered output is written first.
    std::fflush(nullptr);
    std::_Exit(0);
}
}
