// The facade's channel administration against the stand-in: alice administers channel
// 1234; nobody administers 1000, where she starts.
#include "FacadeSession.h"

#include "People.h"

using namespace Vokeri;

namespace
{
constexpr int kLobby = 1234;
constexpr int kWelcome = 1000;

class ClientAdministration : public FacadeSession
{
protected:
    void SetUp() override { Start(); }

    // Waits for the refresh that follows a save: the engine joins the channel again.
    bool Refreshed(int channel) { return live->WaitFor(Response::ChannelChanged, channel); }
};

TEST_F(ClientAdministration, StandingOnTheCurrentChannel)
{
    const struct
    {
        int channel;
        bool administrated;
        bool admin;
    } cases[] = {{kWelcome, false, false}, {kLobby, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        ASSERT_TRUE(Join(c.channel));
        ChannelAdminPermission permission;
        // A value the call has to overwrite: the 0 expected below shows that an answered read
        // fills in the type, and the 9 kept in the silent case shows that a failed read writes
        // nothing.
        permission.type = 9;
        EXPECT_EQ(Client().ReadAdministrationAccess(permission), 0);
        EXPECT_EQ(permission.channelAdministrated, c.administrated);
        EXPECT_EQ(permission.isAdmin, c.admin);
        EXPECT_FALSE(permission.isCoadmin);
        EXPECT_EQ(permission.type, 0);
    }
    ASSERT_TRUE(standIn->Misbehave("5/GetUserChannelStatus.php", "silent", true));
    ChannelAdminPermission untouched;
    untouched.type = 9;
    // The return value is a status where 0 means answered and 1 failed, the reverse of the bool
    // results of the other administration calls.
    EXPECT_EQ(Client().ReadAdministrationAccess(untouched), 1);
    EXPECT_EQ(untouched.type, 9);
}

TEST_F(ClientAdministration, TakeAndGiveBack)
{
    // The steps run in order on the channel where alice starts, and each builds on the state the
    // one before left. She takes the channel, an unanswered release leaves her admin, an answered
    // one removes her, and a take met by an error page does not bring her back.
    const struct
    {
        bool release;
        const char* misbehaviour;
        bool done;
        bool adminAfter;
    } steps[] = {
        {false, nullptr, true, true},
        {true, "silent", false, true},
        {true, nullptr, true, false},
        {false, "errorpage", false, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.misbehaviour ? step.misbehaviour : "answered");
        if (step.misbehaviour)
        {
            ASSERT_TRUE(standIn->Misbehave("5/AdminChannel.php", step.misbehaviour, true));
        }
        std::string message;
        EXPECT_EQ(step.release ? Client().ReleaseAdministration(message) : Client().AcquireAdministration(message),
                  step.done);
        // The message is OK in the failed steps too, so a caller learns the outcome from the
        // return value alone.
        EXPECT_EQ(message, "OK");
        ChannelAdminPermission permission;
        // Asks the server for the standing after each step, so the result does not rest on what
        // the client assumed.
        ASSERT_EQ(Client().ReadAdministrationAccess(permission), 0);
        EXPECT_EQ(permission.isAdmin, step.adminAfter);
    }
}

TEST_F(ClientAdministration, SaveThenReadFetchesThePeopleShownByName)
{
    ASSERT_TRUE(Join(kLobby));
    AdministrationSettings settings;
    std::string message;
    ASSERT_TRUE(Client().ReadAdministration(settings, message));
    EXPECT_EQ(message, "OK");
    EXPECT_EQ(settings.ChannelTitle, "Lobby");

    // The ampersand has a meaning of its own in markup and in form data, so the title comes back
    // whole only if it is escaped and unescaped correctly on the way.
    settings.ChannelTitle = "Lobby & friends";
    settings.coadmin = {kBob};
    settings.restricted = {kCarol};
    settings.excluded = {77};
    // Joining the lobby also reports a channel change. Forgetting it here lets Refreshed succeed
    // only on the one that follows the save.
    live->ForgetSeen();
    ASSERT_TRUE(Client().WriteAdministration(settings, message));
    EXPECT_EQ(message, "OK");
    EXPECT_TRUE(Refreshed(kLobby));

    // Cleared before the read, so that the names checked below have to come from what the read
    // fetches.
    Client().SeenPeopleClear();
    AdministrationSettings read;
    ASSERT_TRUE(Client().ReadAdministration(read, message));
    EXPECT_EQ(read.ChannelTitle, "Lobby & friends");
    EXPECT_EQ(read.coadmin, PeopleSet{kBob});
    EXPECT_EQ(read.excluded, PeopleSet{77});
    People& people = Manager().GetUserData()->PeopleList();
    std::string name;
    EXPECT_TRUE(Client().GetPeopleName(kBob, name));
    EXPECT_EQ(name, "bob");
    EXPECT_TRUE(Client().GetPeopleName(kCarol, name));
    EXPECT_EQ(name, "carol");
    // 77 comes back in the excluded set as a bare number and has no record in the people list,
    // unlike bob and carol from the other two sets.
    EXPECT_EQ(people.Get(77), nullptr);
}

// A read that fails must leave the caller's record whole, so the window never saves an
// empty record back over the channel's.
TEST_F(ClientAdministration, FailedReadLeavesTheRecord)
{
    ASSERT_TRUE(Join(kLobby));
    for (const char* mode : {"silent", "garbage", "errorpage"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(standIn->Misbehave("5/GetAdmin.php", mode, true));
        // A new record for each mode, filled with values the server does not hold, so that even a
        // partial overwrite by a failed read would show.
        AdministrationSettings settings;
        settings.ChannelTitle = "as the window had it";
        settings.coadmin = {kCarol};
        std::string message;
        EXPECT_FALSE(Client().ReadAdministration(settings, message));
        EXPECT_NE(message, "OK");
        EXPECT_EQ(settings.ChannelTitle, "as the window had it");
        EXPECT_EQ(settings.coadmin, PeopleSet{kCarol});
    }
    // Here the server does answer, but alice does not administer this channel, so the read ends in
    // a refusal with the message FAIL. The record must survive that as well.
    ASSERT_TRUE(Join(kWelcome));
    AdministrationSettings settings;
    settings.ChannelTitle = "mine";
    std::string message;
    EXPECT_FALSE(Client().ReadAdministration(settings, message));
    EXPECT_EQ(message, "FAIL");
    EXPECT_EQ(settings.ChannelTitle, "mine");
}

TEST_F(ClientAdministration, FailedSaveIsReportedAndStillRefreshes)
{
    // Two ways for a save to fail: the reply never comes on a channel alice administers, or the
    // server refuses because she does not administer it.
    const struct
    {
        int channel;
        const char* misbehaviour;
    } cases[] = {{kLobby, "silent"}, {kWelcome, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        ASSERT_TRUE(Join(c.channel));
        if (c.misbehaviour)
        {
            ASSERT_TRUE(standIn->Misbehave("5/SaveAdmin.php", c.misbehaviour, true));
        }
        AdministrationSettings settings;
        settings.ChannelTitle = "never stored";
        std::string message;
        live->ForgetSeen();
        EXPECT_FALSE(Client().WriteAdministration(settings, message));
        EXPECT_NE(message, "OK");
        // The channel is joined again even after a failed save, so waiting here also keeps that
        // refresh from running into the Join of the next case.
        EXPECT_TRUE(Refreshed(c.channel));
    }
    ASSERT_TRUE(Join(kLobby));
    // Read back from the server into a new record, which shows that the unanswered save did not
    // change the stored title.
    AdministrationSettings read;
    std::string message;
    ASSERT_TRUE(Client().ReadAdministration(read, message));
    EXPECT_EQ(read.ChannelTitle, "Lobby");
}
}
