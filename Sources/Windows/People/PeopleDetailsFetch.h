#pragma once
#include "Windows/EngineTask.h"
#include "UserInfo.h"

#include <functional>
#include <vector>

namespace VokeriApplication
{
// People's details, read off the UI thread: the engine's GetPeopleInfo loads every person
// it lacks details of in one web request and waits for the reply.
class PeopleDetailsFetch : public EngineTask
{
public:
    using Ready = std::function<void(const std::vector<Vokeri::UserInfo>&)>;

    // UI thread. `ready` runs later on the UI thread with one record per id, in order (a
    // record whose details could not be loaded holds what the engine gave).
    void Start(kivApplicationObject& owner, Vokeri::IClient& engine, std::vector<int> ids, Ready ready);
};
}
