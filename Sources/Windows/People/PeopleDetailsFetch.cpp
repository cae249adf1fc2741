#include "Windows/People/PeopleDetailsFetch.h"

#include "IClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VokeriApplication
{
namespace
{
// The fetch threads still running in the process, left ones included.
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

// What the fetch thread hands over: written by it once under the mutex, then read by the
// UI thread.
struct PeopleDetailsFetch::Job
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<Vokeri::UserInfo> records;
};

PeopleDetailsFetch::~PeopleDetailsFetch()
{
    if (!running)
        return;
    std::unique_lock<std::mutex> lock(running->mutex);
    running->finished.wait_for(lock, std::chrono::duration<double>(kLeaveSeconds), [this] { return running->done; });
}

void PeopleDetailsFetch::Start(kivApplicationObject& owner, Vokeri::IClient& client, std::vector<int> wanted,
                               Ready whenReady)
{
    CopyApplication(&owner);
    engine = &client;
    ids = std::move(wanted);
    ready = std::move(whenReady);
    if (running)
    {
        newer = true;
        return;
    }
    Launch();
}

void PeopleDetailsFetch::Launch()
{
    newer = false;
    running = std::make_shared<Job>();
    {
        std::lock_guard<std::mutex> guard(threadsMutex);
        ++threadsRunning;
    }
    std::thread([job = running, client = engine, wanted = ids] {
        std::vector<Vokeri::UserInfo> records(wanted.size());
        for (size_t i = 0; i < wanted.size(); ++i)
        {
            records[i].id = wanted[i];
            client->GetPeopleInfo(wanted[i], records[i]);
        }
        {
            std::lock_guard<std::mutex> guard(job->mutex);
            job->records = std::move(records);
            job->done = true;
            job->finished.notify_all();
        }
        ThreadEnds();
    }).detach();
    TimerStart(kPollSeconds, false, false);
}

bool PeopleDetailsFetch::Arrived() const
{
    if (!running)
        return false;
    std::lock_guard<std::mutex> guard(running->mutex);
    return running->done;
}

void PeopleDetailsFetch::OnTimerCallback()
{
    std::vector<Vokeri::UserInfo> records;
    if (!running)
    {
        TimerStop();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(running->mutex);
        if (!running->done)
            return;
        records = std::move(running->records);
    }
    running.reset();
    TimerStop();
    if (newer)
    {
        Launch();
        return;
    }
    // `ready` may start another fetch: it runs on a copy.
    const Ready done = ready;
    done(records);
}

bool PeopleDetailsFetch::ThreadsRunning()
{
    std::lock_guard<std::mutex> guard(threadsMutex);
    return threadsRunning > 0;
}

void PeopleDetailsFetch::AwaitThreads()
{
    std::unique_lock<std::mutex> lock(threadsMutex);
    threadEnded.wait(lock, [] { return threadsRunning == 0; });
}
}
