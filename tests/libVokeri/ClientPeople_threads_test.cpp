// The facade's people operations against the stand-in: alice starts on channel 1000,
// where bob is.
#include "FacadeSession.h"

#include "CurrentChannel.h"
#include "Documents.h"
#include "People.h"
#include "UserCode.h"

#include <algorithm>

using namespace Vokeri;

namespace
{
// SetUp does not wait for bob to appear in the channel's user list, so a test that depends on him
// there waits itself. Cache gives the session's own list by reference: what a test adds to it is
// seen by the facade.
class ClientPeople : public FacadeSession
{
protected:
    void SetUp() override { Start(); }

    People& Cache() { return Manager().GetUserData()->PeopleList(); }
};

TEST_F(ClientPeople, InfoOfAnUnknownIdFetchesEveryMissingEntryInOneRequest)
{
    // The order matters: carol is entered after the clearing, which would otherwise remove her.
    // She is then known by ID but without details, so the request for bob has to ask for 2 and 3
    // together.
    Client().SeenPeopleClear();
    Cache().GetOrAdd(kCarol);
    UserInfo info;
    ASSERT_TRUE(Client().GetPeopleInfo(kBob, info));
    EXPECT_EQ(info.id, kBob);
    EXPECT_EQ(info.name, "bob");
    EXPECT_EQ(info.code, UserCode::Of(kBob));
    const std::string sent = standIn->LastRequest("5/LoadUsersDetails.php");
    EXPECT_NE(sent.find("2"), std::string::npos) << sent;
    EXPECT_NE(sent.find("3"), std::string::npos) << sent;
    std::string name;
    ASSERT_TRUE(Client().GetPeopleName(kCarol, name));
    EXPECT_EQ(name, "carol");
}

TEST_F(ClientPeople, InfoWithoutReplyIsAFailure)
{
    Client().SeenPeopleClear();
    ASSERT_TRUE(standIn->Misbehave("5/LoadUsersDetails.php", "silent", true));
    UserInfo info;
    EXPECT_FALSE(Client().GetPeopleInfo(kBob, info));
    // Even on failure the ID is filled in, while the name stays empty.
    EXPECT_EQ(info.id, kBob);
    EXPECT_EQ(info.name, "");
    std::string name = "kept";
    // The failed request leaves an entry for bob without a name, so his ID in brackets stands in
    // for it. For 4711 there is no entry: the call fails and leaves the text from the call before
    // untouched.
    EXPECT_TRUE(Client().GetPeopleName(kBob, name));
    EXPECT_EQ(name, "[2]");
    EXPECT_FALSE(Client().GetPeopleName(4711, name));
    EXPECT_EQ(name, "[2]");
}

TEST_F(ClientPeople, OwnRecordCarriesTheAccountsDetails)
{
    UserInfo info;
    ASSERT_TRUE(Client().ReadUserInfo(info));
    EXPECT_EQ(Client().GetUserID(), kAlice);
    EXPECT_EQ(info.id, kAlice);
    EXPECT_EQ(info.name, "alice");
    EXPECT_EQ(info.mail, "alice@example.org");
    EXPECT_TRUE(info.authorized);
    EXPECT_EQ(Client().GetCredits(), 0);
}

TEST_F(ClientPeople, ClearingTheSeenPeopleKeepsThoseOnTheChannel)
{
    // 4711 is known but not on the channel, so it is the entry that clearing must remove. The wait
    // that follows is needed because bob is kept only if he is already listed on the channel.
    Cache().GetOrAdd(4711);
    ASSERT_TRUE(Eventually([] { return CurrentChannel::Users().size() == 2; }));
    delegate.calls.clear();
    Client().SeenPeopleClear();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"PeopleChanged"});
    PeopleSet seen;
    ASSERT_TRUE(Client().ReadSeenUsers(seen));
    // Both lists are sorted first, so the comparison does not depend on the order in which people
    // were entered.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (PeopleSet{kAlice, kBob}));
    // Reading the file into a separate list shows that the shortened list was also stored.
    People fromFile;
    ASSERT_TRUE(fromFile.Load(*Manager().GetDocuments()));
    PeopleSet stored;
    fromFile.ListAll(stored);
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, seen);
}

TEST_F(ClientPeople, AbuseReports)
{
    // A report is taken for a known user, refused for an ID that the world does not have, and
    // fails for a known user when no reply comes. The fault is set just before its own case, so
    // the first two get normal replies.
    const struct
    {
        int user;
        const char* misbehaviour;
        bool taken;
    } cases[] = {{kBob, nullptr, true}, {4711, nullptr, false}, {kCarol, "silent", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.user);
        if (c.misbehaviour)
        {
            ASSERT_TRUE(standIn->Misbehave("5/XML_Send.php", c.misbehaviour, true));
        }
        EXPECT_EQ(Client().ReportUserAbuse(c.user), c.taken);
    }
}
}
