#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One background thread body at a time for its owner. The owner's thread calls every
// operation; the body runs on the new thread and polls KeepRunning(). A second body is
// never started while the first still runs, and a stopped thread is always joined.
class kivThreadRunner
{
public:
    kivThreadRunner() = default;
    kivThreadRunner(const kivThreadRunner&) = delete;
    kivThreadRunner& operator=(const kivThreadRunner&) = delete;
    // Asks a running body to return and waits for it.
    ~kivThreadRunner();

    // False while a body is started and not yet stopped, or when no thread can be made.
    bool Start(std::function<void()> body);
    // Asks the body to return; true when a body had been started and not stopped.
    bool Leave();
    // Asks the body to return and waits up to timeoutSeconds (0: not at all) for it.
    // True when the body has returned and the thread is joined; false when there was no
    // thread or it still runs (a later Stop may wait again).
    bool Stop(double timeoutSeconds);
    bool KeepRunning() const;
    bool IsRunning() const;

private:
    void Finish();

    std::thread thread;   // owner's thread only
    bool running = false; // owner's thread only: started and not yet stopped
    // Written by the owner's thread, read by the body.
    std::atomic<bool> keepRunning{false};
    // Written by the body's thread when it returns, read by the owner under the mutex.
    bool finished = false;
    std::mutex mutex;
    std::condition_variable finishedChanged;
};
