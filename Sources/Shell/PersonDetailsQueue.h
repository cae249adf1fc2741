#pragma once
#include "Windows/EngineTask.h"
#include "UserInfo.h"

#include <functional>
#include <vector>

namespace VokeriApplication
{
// The main panel's steps that need a person's details. The engine's GetPeopleInfo may
// wait for the web API (it fetches every person it lacks details of), so the details are
// read off the UI thread, and the steps run afterwards on the UI thread in the order they
// were asked for: a talk's end never overtakes its start.
//
// Every request restarts the one task with the people of all waiting steps; the newest
// start is the one whose answer runs, and it covers every step waiting by then.
class PersonDetailsQueue
{
public:
    // `known`: the engine had or could fetch the person's details.
    using Step = std::function<void(bool known, const Vokeri::UserInfo& person)>;
    using Later = std::function<void()>;

    // UI thread. `owner` lends its application for the task's timer.
    void Then(kivApplicationObject& owner, Vokeri::IClient& engine, int user, Step step);
    // UI thread: `later` runs behind the steps waiting now, at once when none waits.
    void After(Later later);
    // UI thread: forgets every waiting step, as a panel that closes does.
    void Drop();
    const EngineTask& Task() const { return task; }

private:
    struct Waiting
    {
        int user; // kNoPerson for a step that reads nobody
        Step step;
    };
    struct Answer
    {
        int user = 0;
        bool known = false;
        Vokeri::UserInfo person;
    };
    static constexpr int kNoPerson = -1;

    void RunWaiting(const std::vector<Answer>& answers);

    std::vector<Waiting> waiting;
    EngineTask task;
};
}
