/*
 * Runs one function on its own thread and asks it to end through keepRunning, which the function
 * has to poll. Finish marks its end, so that Stop can wait for it with a time limit. Because
 * running stays set until Stop has joined the thread, Start refuses a second run before that, even
 * if the function has already returned.
 */
#include "kivThreadRunner.h"

#include <chrono>
#include <system_error>

kivThreadRunner::~kivThreadRunner()
{
    // The join has no time limit, so destruction waits until the body returns.
    keepRunning = false;
    if (thread.joinable())
        thread.join();
}

bool kivThreadRunner::Start(std::function<void()> body)
{
    if (running)
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = false;
    }
    keepRunning = true;
    try
    {
        thread = std::thread([this, body = std::move(body)] {
            body();
            Finish();
        });
    }
    catch (const std::system_error&)
    {
        keepRunning = false;
        return false;
    }
    running = true;
    return true;
}

void kivThreadRunner::Finish()
{
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    finishedChanged.notify_all();
}

bool kivThreadRunner::Leave()
{
    keepRunning = false;
    return running;
}

bool kivThreadRunner::Stop(double timeoutSeconds)
{
    if (!thread.joinable())
        return false;
    keepRunning = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        auto timeout = std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0);
        // On a timeout the thread stays joinable and running stays true, so Stop can be called
        // again.
        if (!finishedChanged.wait_for(lock, timeout, [this] { return finished; }))
            return false;
    }
    thread.join();
    running = false;
    return true;
}

bool kivThreadRunner::KeepRunning() const
{
    return keepRunning;
}

bool kivThreadRunner::IsRunning() const
{
    return running;
}
