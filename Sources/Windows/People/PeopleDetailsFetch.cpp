/*
 * Fills one record per id in the engine task, then hands them all to the caller's callback.
 */
#include "Windows/People/PeopleDetailsFetch.h"

#include "IClient.h"

#include <memory>

namespace VokeriApplication
{
void PeopleDetailsFetch::Start(kivApplicationObject& owner, Vokeri::IClient& engine, std::vector<int> ids, Ready ready)
{
    // Shared by both lambdas, so the records outlive this call and the work itself.
    auto records = std::make_shared<std::vector<Vokeri::UserInfo>>(ids.size());
    EngineTask::Start(
        owner, engine,
        [records, ids](Vokeri::IClient& client) {
            for (size_t i = 0; i < ids.size(); ++i)
            {
                (*records)[i].id = ids[i];
                client.GetPeopleInfo(ids[i], (*records)[i]);
            }
        },
        [records, ready] { ready(*records); });
}
}
