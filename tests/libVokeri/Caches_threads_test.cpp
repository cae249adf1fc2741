// The UI thread and the engine thread working on the same lists at once; run under
// the thread sanitizer, a missing lock shows up as a reported race.
#include "ChannelsList.h"
#include "Documents.h"
#include "People.h"
#include "TempFolder.h"
#include "User.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace Vokeri;

namespace
{
const int cRounds = 2000;
}

// The engine adds, renames and sorts entries while the UI looks up, lists and serializes them. An
// entry pointer is used after the call that returned it, so entries must stay valid while the list
// grows and is sorted.
TEST(CachesThreads, PeopleCacheSharedByEngineAndUi)
{
    People people;
    std::thread engine([&] {
        for (int i = 0; i < cRounds; ++i)
        {
            PeopleEntry* entry = people.GetOrAdd(i % 300, i);
            {
                // GetOrAdd returns without the caller holding the lock, so the fields are written
                // under a guard of their own. The inner block releases it before Sort is called.
                auto guard = people.Lock();
                entry->name.SetStdFormat("user %d", cRounds - i);
                entry->loaded = true;
            }
            if (i % 50 == 0)
                people.Sort();
        }
    });
    for (int i = 0; i < cRounds; ++i)
    {
        Text name;
        people.GetName(i % 300, name);
        PeopleSet set;
        people.ListAll(set);
        people.GetNeedsLoad(set, true);
        // The UI may ask for an id the engine has not added yet, so null is a normal answer here.
        if (PeopleEntry* entry = people.Get(i % 300))
        {
            auto guard = people.Lock();
            // The copy reads the name, which the engine may be replacing, so it has to be made
            // under the guard.
            PeopleEntry copy = *entry;
            EXPECT_EQ(copy.id, i % 300);
        }
        if (i % 100 == 0)
            people.Serialize();
    }
    engine.join();

    PeopleSet ids;
    people.ListAll(ids);
    // 2000 rounds over i % 300 reach every id; equal sizes for the set and the list show that none
    // was added twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 300u);
    EXPECT_EQ(ids.size(), 300u);
    Text name;
    EXPECT_TRUE(people.GetName(299, name));
    EXPECT_TRUE(name.StartWith("user "));
}

TEST(CachesThreads, ChannelListSharedByEngineAndUi)
{
    ChannelsList channels;
    User user;
    std::thread engine([&] {
        for (int i = 0; i < cRounds; ++i)
        {
            // The numbers run from 1000 to 1049, so each channel is selected 40 times and ends as
            // one of 50 elements.
            ChannelElement* element = user.SetChannel(1000 + i % 50, channels);
            // The guard covers all three writes; push_back may move the vector's storage while the
            // UI copies the element.
            auto guard = channels.Lock();
            element->address.assign("push.example");
            element->port = 5000 + i;
            element->users.push_back(i);
        }
    });
    for (int i = 0; i < cRounds; ++i)
    {
        ChannelInfo info;
        if (ChannelElement* element = channels.Get(1000 + i % 50))
        {
            auto guard = channels.Lock();
            info = *element;
        }
        // Null until the engine has selected its first channel.
        if (ChannelElement* current = user.Channel())
        {
            auto guard = channels.Lock();
            info = *current;
        }
        if (i % 100 == 0)
            channels.Serialize();
    }
    engine.join();
    EXPECT_EQ(channels.size(), 50u);
}

TEST(CachesThreads, PictureIndexSharedByEngineAndUi)
{
    TempFolder temp(true);
    Documents documents;
    documents.Init();
    const int rounds = 200;
    std::thread engine([&] {
        for (int i = 0; i < rounds; ++i)
            documents.InsertNameAndTimestamp(Documents::UserPicture, i % 20, i);
    });
    for (int i = 0; i < rounds; ++i)
    {
        Text path;
        bool found = false;
        documents.BuildPathForNameTimestamp(Documents::ChannelIcon, i % 20, 0, path, found);
        // Both threads use the names 0 to 19 but under different kinds, so they must end as 20 +
        // 20 = 40 entries.
        documents.InsertNameAndTimestamp(Documents::ChannelIcon, i % 20, i);
        EXPECT_FALSE(documents.BasePath().empty());
    }
    engine.join();
    EXPECT_EQ(documents.size(), 40u);

    // A second object reads the index from disk and must find the same 40 entries, though the test
    // itself asks for no separate save.
    Documents reloaded;
    reloaded.Init();
    EXPECT_EQ(reloaded.size(), 40u);
}

TEST(CachesThreads, UserRecordWrittenAtLogInWhileTheUiReads)
{
    User user;
    std::thread engine([&] {
        for (int i = 0; i < cRounds; ++i)
        {
            user.SetUserID(i);
            user.SetSessionID(Text("session"));
            ServicesMask mask;
            mask.Fill(Text(i % 2 ? "101" : "010"));
            user.SetServices(mask);
            UserInfo info;
            info.credit = i;
            user.SetPrivateInfo(info);
            user.GetPosition();
        }
    });
    for (int i = 0; i < cRounds; ++i)
    {
        // Here the UI writes as well, and the engine reads the position back, so data crosses in
        // both directions. The results of the getters are dropped because only the concurrent
        // access matters.
        user.SetPosition(Text("1.5,2.5"));
        user.GetSessionID();
        user.GetServices().IsEnabled(1);
        user.GetPrivateInfo();
        user.GetMe();
    }
    engine.join();
    // Checked after the join, when the last write, 1999, is certain to be in place.
    EXPECT_EQ(user.GetUserID(), cRounds - 1);
}
