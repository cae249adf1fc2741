// The facade's groups against the stand-in: the two virtual groups in front of the
// stored ones, and the upload whose signature the next log-in compares.
#include "FacadeSession.h"

#include "ChannelsList.h"
#include "CurrentChannel.h"
#include "Groups.h"
#include "PhpRequestes.h"

#include <ctime>

using namespace Vokeri;

namespace
{
// Each test begins only after the channel's user list holds two entries, because the virtual
// channel group is later compared with that list. The tests then go through the facade, which
// works by index, ID and name, and look behind it at the stored groups or at the server's copy.
class ClientGroups : public FacadeSession
{
protected:
    void SetUp() override
    {
        Start();
        ASSERT_TRUE(Eventually([] { return CurrentChannel::Users().size() == 2; }));
    }

    // Looks a group up through the facade's own index, ID and name calls, so the two virtual
    // groups are searched along with the stored ones.
    bool HasGroupNamed(const std::string& wanted)
    {
        for (int i = 0; i < Client().GroupsGetGroupsCount(); ++i)
        {
            std::string name;
            Client().GroupsGetGroupName(Client().GroupsGetGroupID(i), name);
            if (name == wanted)
                return true;
        }
        return false;
    }

    // Sets the value straight in the session's channel record. The guard stays in scope until the
    // function returns, so the write happens while the channels list is locked.
    void SetChannelPermissions(int permissions)
    {
        auto guard = Manager().GetChannelsList()->Lock();
        Manager().GetUserData()->Channel()->permissions = permissions;
    }
};

TEST_F(ClientGroups, VirtualGroupsStandBeforeTheStoredOnes)
{
    // The count comes from the store behind the facade. A stored group's index there is two lower
    // than in the facade: facade index 2 is store index 0.
    const int stored = Client().GetGroups()->GetGroupsCount();
    EXPECT_EQ(Client().GroupsGetGroupsCount(), stored + 2);
    EXPECT_EQ(Client().GroupsGetGroupID(0), 0);
    EXPECT_EQ(Client().GroupsGetGroupID(1), 1);
    EXPECT_EQ(Client().GroupsGetGroupID(2), Client().GetGroups()->GetGroupID(0));
    // Renaming, deleting and adding a member must have no effect on the virtual groups. The checks
    // below prove it: both IDs still exist, the names are unchanged and 4711 is no member.
    std::string name = "renamed";
    Client().GroupsSetGroupName(0, name);
    Client().GroupsDeleteGroup(1);
    Client().GroupsAddGroupUserID(1, 4711);
    EXPECT_TRUE(Client().GroupsHasGroupID(0));
    EXPECT_TRUE(Client().GroupsHasGroupID(1));
    Client().GroupsGetGroupName(0, name);
    EXPECT_EQ(name, "All");
    Client().GroupsGetGroupName(1, name);
    EXPECT_EQ(name, "Channel");

    // With permissions 0 the channel group shows its people, here alice and bob. Index 2 is one
    // past the last of them and yields 0 as user ID.
    SetChannelPermissions(0);
    PeopleSet members;
    EXPECT_EQ(Client().GroupsGroupUsersToPeopleSet(1, members), 2);
    EXPECT_EQ(members, CurrentChannel::Users());
    EXPECT_TRUE(Client().GroupsHasGroupUserID(1, kBob));
    EXPECT_FALSE(Client().GroupsHasGroupUserID(1, 4711));
    EXPECT_EQ(Client().GroupsGetGroupUserID(1, 2), 0);
    EXPECT_FALSE(Client().GroupsHasGroupUserID(0, 4711));

    // With permissions 2 the same group looks empty although nobody left. The set still holds the
    // two people from above, so the last check shows that the call empties it.
    SetChannelPermissions(2);
    EXPECT_EQ(Client().GroupsGetGroupUsersCount(1), 0);
    EXPECT_FALSE(Client().GroupsHasGroupUserID(1, kBob));
    EXPECT_EQ(Client().GroupsGroupUsersToPeopleSet(1, members), 0);
    EXPECT_TRUE(members.empty());
}

TEST_F(ClientGroups, EditsUploadAndTheServerKeepsThem)
{
    std::string name = "Hikers";
    const int id = Client().GroupsCreateGroup(name);
    Client().GroupsAddGroupUserID(id, kBob);
    Client().GroupsAddGroupUserID(id, kCarol);
    // Carol is added and taken out again before the upload, so the check after the log-in covers a
    // removal as well as an addition.
    Client().GroupsRemoveGroupUserID(id, kCarol);
    ASSERT_TRUE(Client().GroupsSendUpdates());
    Text server;
    // This asks the server itself, so finding the name proves that the upload arrived and not just
    // that the local list has it.
    ASSERT_TRUE(Manager().GetSessionPhp()->ReceiveUserGroups(server));
    EXPECT_NE(server.find("Hikers"), std::string::npos);
    ASSERT_TRUE(Relogin());
    EXPECT_TRUE(Client().GroupsHasGroupUserID(id, kBob));
    EXPECT_FALSE(Client().GroupsHasGroupUserID(id, kCarol));
}

// A failed upload keeps the old signature, so the next log-in does not replace the
// local edits by the server's older copy.
TEST_F(ClientGroups, FailedUploadKeepsTheLocalEditsOverALogIn)
{
    std::string first = "Before";
    Client().GroupsCreateGroup(first);
    ASSERT_TRUE(Client().GroupsSendUpdates());
    const int signature = Client().GetGroups()->GetSignature();
    // Signatures count seconds: a renewed one would differ from here on.
    ASSERT_TRUE(Eventually([&] { return std::time(nullptr) > signature; }));

    // This group exists only locally, since its upload fails. If the log-in took the server's
    // copy, "Before" would survive and "After" would be lost.
    std::string second = "After";
    Client().GroupsCreateGroup(second);
    ASSERT_TRUE(standIn->Misbehave("5/XML_Send.php", "silent", true));
    EXPECT_FALSE(Client().GroupsSendUpdates());
    EXPECT_EQ(Client().GetGroups()->GetSignature(), signature);
    ASSERT_TRUE(Relogin());
    EXPECT_TRUE(HasGroupNamed("Before"));
    EXPECT_TRUE(HasGroupNamed("After"));
}
}
