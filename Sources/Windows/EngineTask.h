#pragma once
#include "kivApplicationObject.h"

#include <functional>
#include <memory>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// One engine call made off the UI thread. Many engine operations post a web request and
// wait for its reply (up to the web API's 15-s time-out), so a window making them on the
// UI thread would freeze. A task runs its work on a thread of its own and, once that has
// ended, runs its `done` step on the UI thread on the task's timer.
//
// One thread at a time: a Start while one runs waits its turn, and the running one's
// `done` is dropped. Destroying the task drops its `done` and waits a moment for a running
// thread, which then has left the engine alone; a thread still inside a slow request is
// left to end by itself, and the program waits for every such thread before it deletes
// the engine (AwaitThreads). The work must therefore hold nothing of the window: what it
// reads and writes it shares with `done` through its own captures.
class EngineTask : public kivApplicationObject
{
public:
    using Work = std::function<void(Vokeri::IClient&)>;
    using Done = std::function<void()>;
    static constexpr double kPollSeconds = 1.0 / 30;
    static constexpr double kLeaveSeconds = 1;

    EngineTask() = default;
    ~EngineTask() override;

    // UI thread. `owner` lends its application for the timer.
    void Start(kivApplicationObject& owner, Vokeri::IClient& engine, Work work, Done done);
    // UI thread: forgets the running work's `done` and a Start that waits its turn, as a
    // window that closes does; the thread ends by itself.
    void Drop();
    // True from Start until `done` has run.
    bool Pending() const { return running != nullptr; }
    // True once the thread has ended its work; the next tick runs `done`.
    bool Arrived() const;

    void OnTimerCallback() override;

    // Any thread: whether a task thread of any task, left or not, still runs.
    static bool ThreadsRunning();
    // Waits until no task thread runs, however long that takes: the engine they call
    // must not go before them. The caller ends their slow requests first (or bounds
    // the program's end).
    static void AwaitThreads();

private:
    struct Job;
    void Launch();

    Vokeri::IClient* engine = nullptr;
    std::shared_ptr<Job> running; // shared with its thread
    Work work;                    // of the newest Start
    Done done;                    // of the newest Start
    bool newer = false;           // a Start came while `running` ran
};
}
