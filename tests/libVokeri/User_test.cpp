/*
 * Checks a user before and after it gets an id, the channel it makes current, and the flags read
 * from a services mask. GetMe and SetChannel create the element they are asked for when it is
 * absent, one in the user's people list, the other in the caller's channel list. A repeated call
 * returns the same element.
 */
#include "User.h"

#include "ChannelsList.h"

#include <gtest/gtest.h>

using Vokeri::ChannelsList;
using Vokeri::ServicesMask;
using Vokeri::Text;
using Vokeri::User;

TEST(User, StartsEmptyAndGetMeCreatesTheOwnEntry)
{
    User user;
    EXPECT_EQ(user.GetUserID(), 0);
    EXPECT_EQ(user.GetSessionID(), "");
    EXPECT_EQ(user.Channel(), nullptr);
    EXPECT_EQ(user.GetSocketOptions(), 0);
    EXPECT_EQ(user.GetPrivateInfo().zmsmode, 0);
    EXPECT_FALSE(user.GetServices().IsEnabled(0));

    // Before the log-in the own id is 0, and the entry for it is created.
    auto* me = user.GetMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->id, 0);
    EXPECT_FALSE(me->loaded);
    EXPECT_EQ(user.GetMe(), me);

    user.SetUserID(42);
    EXPECT_EQ(user.GetMe()->id, 42);
    // The entry made for id 0 stays, and GetMe adds a second one for 42.
    EXPECT_EQ(user.PeopleList().size(), 2u);
}

TEST(User, SetChannelMakesTheListElementCurrent)
{
    User user;
    ChannelsList channels;
    auto* element = user.SetChannel(1000, channels);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(user.Channel(), element);
    EXPECT_EQ(channels.Get(1000), element);
    EXPECT_EQ(element->name, "Channel 10.00");
    EXPECT_EQ(user.SetChannel(1000, channels), element);
    EXPECT_EQ(channels.size(), 1u);
}

TEST(ServicesMask, FillReadsOneFlagPerCharacter)
{
    // An 'x' reads as off, a short mask leaves the remaining flags off, and a seventh '1' has no
    // flag to set.
    const struct
    {
        const char* mask;
        bool flags[ServicesMask::cCount];
    } cases[] = {
        {"10x0", {true, false, true, false, false, false}},
        {"", {false, false, false, false, false, false}},
        {"1111111", {true, true, true, true, true, true}},
        {"000001", {false, false, false, false, false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        ServicesMask mask;
        // Every flag is on first, so the second Fill has to clear those its mask does not reach.
        mask.Fill(Text("111111"));
        mask.Fill(Text(c.mask));
        for (int i = 0; i < ServicesMask::cCount; ++i)
            EXPECT_EQ(mask.IsEnabled(i), c.flags[i]) << "flag " << i;
    }
    ServicesMask all;
    all.Fill(Text("111111"));
    EXPECT_FALSE(all.IsEnabled(-1));
    EXPECT_FALSE(all.IsEnabled(6));
}
