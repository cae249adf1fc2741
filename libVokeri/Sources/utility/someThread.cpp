/*
 * Runs Thread() on a thread of its own through Run, or on the caller's through Execute. Stopping
 * is cooperative: NotifyStop only lowers the flag that Continue reports, and Join waits until the
 * body returns.
 */
#include "someThread.h"

#include <cstdio>
#include <system_error>

someThread::~someThread()
{
    StopJoin();
}

bool someThread::Run()
{
    // A finished thread stays joinable until Join, so a second Run is refused before that.
    if (thread.joinable())
        return false;
    // Raised before the thread exists, so that its body cannot find the flag still lowered.
    running.store(true, std::memory_order_release);
    try
    {
        thread = std::thread([this] { Thread(); });
    }
    catch (const std::system_error& error)
    {
        running.store(false, std::memory_order_release);
        std::fprintf(stderr, "pthread_create: %s\n", error.code().message().c_str());
        return false;
    }
    return true;
}

void someThread::Execute()
{
    running.store(true, std::memory_order_release);
    Thread();
}

bool someThread::Continue() const
{
    return running.load(std::memory_order_acquire);
}

void someThread::NotifyStop()
{
    running.store(false, std::memory_order_release);
}

void someThread::Join()
{
    if (!thread.joinable())
        return;
    // A body that ends its own object cannot wait for itself: let it run out.
    if (thread.get_id() == std::this_thread::get_id())
    {
        thread.detach();
        return;
    }
    thread.join();
}

void someThread::StopJoin()
{
    NotifyStop();
    Join();
}
