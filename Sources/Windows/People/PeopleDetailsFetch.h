#pragma once
#include "UserInfo.h"
#include "kivApplicationObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// People's details, read off the UI thread. The engine's GetPeopleInfo loads every person
// it lacks details of in one web request and waits for the reply (up to the web API's
// 15-s time-out), so a window calling it would freeze. A fetch makes those calls on a
// thread of its own and hands the records to the UI thread on its timer.
//
// One thread at a time: a Start while one runs waits its turn, and the running one's
// records are dropped. Destroying the fetch waits a moment for a running thread, which
// then has left the engine alone; a thread still inside a slow request is left to end
// by itself, and the program waits for every such thread before it deletes the engine
// (AwaitThreads).
class PeopleDetailsFetch : public kivApplicationObject
{
public:
    using Ready = std::function<void(const std::vector<Vokeri::UserInfo>&)>;
    static constexpr double kPollSeconds = 1.0 / 30;
    static constexpr double kLeaveSeconds = 1;

    PeopleDetailsFetch() = default;
    ~PeopleDetailsFetch() override;

    // UI thread. `owner` lends its application for the timer; `ready` runs later on the UI
    // thread with one record per id, in order (a record whose details could not be loaded
    // holds what the engine gave).
    void Start(kivApplicationObject& owner, Vokeri::IClient& engine, std::vector<int> ids, Ready ready);
    // True from Start until `ready` has run.
    bool Pending() const { return running != nullptr; }
    // True once the thread has the records; the next tick hands them over.
    bool Arrived() const;

    void OnTimerCallback() override;

    // Any thread: whether a fetch thread of any fetch, left or not, still runs.
    static bool ThreadsRunning();
    // Waits until no fetch thread runs, however long that takes: the engine they call
    // must not go before them. The caller ends their slow requests first (or bounds
    // the program's end).
    static void AwaitThreads();

private:
    struct Job;
    void Launch();

    Vokeri::IClient* engine = nullptr;
    std::shared_ptr<Job> running; // shared with its thread
    std::vector<int> ids;         // of the newest Start
    Ready ready;                  // of the newest Start
    bool newer = false;           // a Start came while `running` ran
};
}
