// The UI thread editing the groups while the engine thread replaces them and merges
// their members, as at log-in; under the thread sanitizer a missing lock is a race.
#include "Groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "Documents.h"
#include "TextLocalizer.h"

using namespace Vokeri;

namespace
{
const int kRounds = 400;

const char* const kServerCopy =
    "<vokerigroups><version>1</version><signature>500</signature><groups>"
    "<group><name>Server</name><id>120</id><items><id>1</id><id>2</id><id>3</id></items></group>"
    "</groups></vokerigroups>";

bool HasNoRepeats(PeopleSet set)
{
    std::sort(set.begin(), set.end());
    return std::adjacent_find(set.begin(), set.end()) == set.end();
}
} // namespace

TEST(GroupsThreads, UiEditsWhileEngineReplacesAndMerges)
{
    Documents documents;
    TextLocalizer localizer;
    Groups groups(documents);
    groups.Setup(&localizer);

    std::thread engine([&] {
        Text server(kServerCopy);
        for (int i = 0; i < kRounds; ++i)
        {
            if (i % 5 == 0)
                groups.Load(server);
            PeopleSet merged;
            groups.MergeAll(merged);
            EXPECT_TRUE(HasNoRepeats(merged));
            (void)groups.GetSignature();
        }
    });
    for (int i = 0; i < kRounds; ++i)
    {
        Text name("mine");
        const int id = groups.CreateGroup(name);
        groups.AddGroupUserID(id, i);
        groups.AddGroupUserID(2, i % 7);
        groups.RemoveGroupUserID(2, (i + 3) % 7);
        for (int index = 0; index < groups.GetGroupsCount(); ++index)
        {
            Text read;
            groups.GetGroupName(groups.GetGroupID(index), read);
        }
        if (i % 5 == 0)
            groups.DeleteGroup(id);
        Text saved;
        groups.Save(saved);
        EXPECT_NE(std::string::npos, saved.rfind("</vokerigroups>"));
    }
    engine.join();

    // Whatever interleaving happened, the ids are unique and the defaults are there.
    std::set<int> ids;
    for (int index = 0; index < groups.GetGroupsCount(); ++index)
        EXPECT_TRUE(ids.insert(groups.GetGroupID(index)).second);
    for (int id : {2, 3, 100, 101, 102, 103})
        EXPECT_TRUE(groups.HasGroupID(id));
}
