/*
 * Pairs each waiting step with a person's number, looks the people up in one task and runs the
 * steps as a batch when it ends. The task's two callbacks share only the answer list, which the
 * first fills and the second reads.
 */
#include "Shell/PersonDetailsQueue.h"

#include "IClient.h"

#include <algorithm>
#include <memory>

namespace VokeriApplication
{
void PersonDetailsQueue::Then(kivApplicationObject& owner, Vokeri::IClient& engine, int user, Step step)
{
    waiting.push_back({user, std::move(step)});
    auto answers = std::make_shared<std::vector<Answer>>();
    for (const Waiting& each : waiting)
    {
        // Steps for the same person share one lookup: waiting users 7, 7 and 9 give two answers.
        const bool asked = std::any_of(answers->begin(), answers->end(),
                                       [&](const Answer& answer) { return answer.user == each.user; });
        if (each.user != kNoPerson && !asked)
            answers->push_back({each.user, false, {}});
    }
    task.Start(
        owner, engine,
        [answers](Vokeri::IClient& client) {
            for (Answer& answer : *answers)
                answer.known = client.GetPeopleInfo(answer.user, answer.person);
        },
        [this, answers] { RunWaiting(*answers); });
}

void PersonDetailsQueue::After(Later later)
{
    if (waiting.empty())
    {
        later();
        return;
    }
    // No start is needed here: a step already waiting came with a Then that started the task.
    waiting.push_back({kNoPerson, [later](bool, const Vokeri::UserInfo&) { later(); }});
}

void PersonDetailsQueue::Drop()
{
    task.Drop();
    waiting.clear();
}

// A step may ask for more: those wait for the next answer.
void PersonDetailsQueue::RunWaiting(const std::vector<Answer>& answers)
{
    // With the list moved out, a step that calls Then or Drop changes the member and not the
    // vector being walked.
    const std::vector<Waiting> ready = std::move(waiting);
    waiting.clear();
    const Answer nobody;
    for (const Waiting& each : ready)
    {
        auto found = std::find_if(answers.begin(), answers.end(),
                                  [&](const Answer& answer) { return answer.user == each.user; });
        each.step(found != answers.end() && found->known, found != answers.end() ? found->person : nobody.person);
    }
}
}
