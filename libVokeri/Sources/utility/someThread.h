#pragma once
#include <atomic>
#include <thread>

// A thread with a virtual body and a cooperative stop flag: the body loops while
// Continue() is true. The controlling thread calls Run, NotifyStop, Join and StopJoin.
// An owner calls StopJoin before its derived part is destroyed, since the body must not
// run on a half-destroyed object.
class someThread
{
public:
    someThread() = default;
    someThread(const someThread&) = delete;
    someThread& operator=(const someThread&) = delete;
    virtual ~someThread();

    // The body, on the new thread (or the caller's, through Execute).
    virtual void Thread() = 0;

    // Starts a thread running the body. False, with "pthread_create: <reason>" on
    // standard error, when it cannot be made, and false while an earlier thread has
    // not been joined.
    bool Run();
    // Runs the body on the calling thread.
    void Execute();
    bool Continue() const;
    void NotifyStop();
    // Waits for a started thread to end; returns at once when none was started.
    void Join();
    void StopJoin();

private:
    std::thread thread;               // controlling thread only
    std::atomic<bool> running{false}; // written by the controlling thread, read by the body
};
