#include "Windows/EngineTask.h"

#include "IClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VokeriApplication
{
namespace
{
// The task threads still running in the process, left ones included.
std::mutex threadsMutex;
std::condition_variable threadEnded;
int threadsRunning = 0;

void ThreadEnds()
{
    std::lock_guard<std::mutex> guard(threadsMutex);
    --threadsRunning;
    threadEnded.notify_all();
}
}

// Whether the thread has ended its work: written by it once under the mutex, then read
// by the UI thread, which from then on may read what the work wrote.
struct EngineTask::Job
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

EngineTask::~EngineTask()
{
    if (!running)
        return;
    std::unique_lock<std::mutex> lock(running->mutex);
    running->finished.wait_for(lock, std::chrono::duration<double>(kLeaveSeconds), [this] { return running->done; });
}

void EngineTask::Start(kivApplicationObject& owner, Vokeri::IClient& client, Work newWork, Done whenDone)
{
    CopyApplication(&owner);
    engine = &client;
    work = std::move(newWork);
    done = std::move(whenDone);
    if (running)
    {
        newer = true;
        return;
    }
    Launch();
}

void EngineTask::Launch()
{
    newer = false;
    running = std::make_shared<Job>();
    {
        std::lock_guard<std::mutex> guard(threadsMutex);
        ++threadsRunning;
    }
    std::thread([job = running, client = engine, call = work] {
        call(*client);
        {
            std::lock_guard<std::mutex> guard(job->mutex);
            job->done = true;
            job->finished.notify_all();
        }
        ThreadEnds();
    }).detach();
    TimerStart(kPollSeconds, false, false);
}

void EngineTask::Drop()
{
    TimerStop();
    running.reset();
    newer = false;
    work = nullptr;
    done = nullptr;
}

bool EngineTask::Arrived() const
{
    if (!running)
        return false;
    std::lock_guard<std::mutex> guard(running->mutex);
    return running->done;
}

void EngineTask::OnTimerCallback()
{
    if (!Arrived())
    {
        if (!running)
            TimerStop();
        return;
    }
    running.reset();
    TimerStop();
    if (newer)
    {
        Launch();
        return;
    }
    // `done` may start another task: it runs on a copy.
    const Done finish = done;
    finish();
}

bool EngineTask::ThreadsRunning()
{
    std::lock_guard<std::mutex> guard(threadsMutex);
    return threadsRunning > 0;
}

void EngineTask::AwaitThreads()
{
    std::unique_lock<std::mutex> lock(threadsMutex);
    threadEnded.wait(lock, [] { return threadsRunning == 0; });
}
}
