// The communication engine on its own engine thread against the stand-in: log-in,
// channel changes and log-out, with the responses each puts, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelElement.h"
#include "ChannelsList.h"
#include "LiveEngine.h"
#include "PushServerConnection.h"
#include "SessionInfo.h"
#include "User.h"

using namespace Vokeri;

namespace
{

// The engine thread can change the current channel at any moment, so the channels list stays
// locked while the pointer is read and its number copied out. The guard is released only after
// that. 0 means that there is no current channel.
int CurrentChannelNumber()
{
    Manager* manager = Manager::Get();
    auto guard = manager->GetChannelsList()->Lock();
    const ChannelElement* channel = manager->GetUserData()->Channel();
    return channel ? channel->number : 0;
}

// Builds the result while the list is locked, so a test can compare its fields later while the
// engine thread goes on working. A number that is not in the list gives a default-constructed
// ChannelInfo, not an error.
ChannelInfo RecordOf(int number)
{
    Manager* manager = Manager::Get();
    auto guard = manager->GetChannelsList()->Lock();
    const ChannelElement* channel = manager->GetChannelsList()->Get(number);
    return channel ? ChannelInfo(*channel) : ChannelInfo();
}

// Asks the connection itself rather than the responses, so a test can check the link's real state
// against what the engine reported.
bool PushLinkOpen()
{
    return Manager::Get()->GetPushServerConnection()->IsOpen();
}

// The log-in's request and what follows it.
TEST(EngineLogIn, RefusalsAndFailuresLeaveTheEngineLoggedOut)
{
    // LogInRefused stands for a name or password the server turns down, LogInFailed for a reply
    // that is no proper answer, here an error page or garbage. The list must not be empty, because
    // its last code is the one waited for.
    struct Case
    {
        const char* name;
        const char* password;
        const char* fault; // on "5/login.php"; "" none
        std::vector<int> expected;
    } cases[] = {
        {"alice", "not her password", "", {Response::LogInRefused}},
        {"nobody", "wonderland", "", {Response::LogInRefused}},
        {"alice", "wonderland", "errorpage", {Response::LogInFailed}},
        {"alice", "wonderland", "garbage", {Response::LogInFailed}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.fault);
        StandIn standIn;
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        if (*c.fault)
        {
            ASSERT_TRUE(standIn.Misbehave("5/login.php", c.fault, true));
        }
        LiveEngine engine(standIn, c.name, c.password);
        engine.Put(Command::LogIn);
        ASSERT_TRUE(engine.WaitFor(c.expected.back()));
        // Three more steps give an unwanted further response the chance to arrive; without them
        // the exact comparison below could pass too early.
        engine.WaitSteps(3);
        EXPECT_EQ(engine.SeenCodes(), c.expected);
        EXPECT_FALSE(engine.Engine().IsConnected());
    }
}

TEST(EngineLogIn, JoinsTheStartChannelThenFetchesWaitingMessages)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    LiveEngine engine(standIn, "alice", "wonderland");
    ASSERT_TRUE(engine.LogIn());

    // Alice has a message and a notice waiting: the fetch follows the join.
    const std::vector<EngineResponse> expected = {
        {Response::LoggedIn, -1},           {Response::PushLinkClosed, -1}, {Response::ChannelChanged, 1000},
        {Response::ChannelInfoChanged, -1}, {Response::PeopleChanged, -1},  {Response::ServiceMessages, -1},
        {Response::PushLinkConfirmed, -1},
    };
    // Order and values are both compared: ChannelChanged carries the channel number, the other
    // responses -1. PushLinkClosed comes before the channel change even on a first log-in.
    EXPECT_EQ(engine.Seen(), expected);
    EXPECT_TRUE(engine.Engine().IsConnected());
    EXPECT_EQ(CurrentChannelNumber(), 1000);
    EXPECT_EQ(Manager::Get()->GetUserData()->GetUserID(), 1);
    EXPECT_FALSE(Manager::Get()->GetUserData()->GetSessionID().IsEmpty());
    // The password goes out only as its check text, the engine's identity with it.
    const std::string request = standIn.LastRequest("5/login.php");
    EXPECT_EQ(request.find("wonderland"), std::string::npos);
    EXPECT_NE(request.find("us=alice"), std::string::npos);
    EXPECT_NE(request.find("an=0"), std::string::npos);
}

TEST(EngineLogIn, AGuestLogsInAsAnonymous)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    LiveEngine engine(standIn, "alice", "wonderland");
    // The engine still holds Alice's name and password; this setting alone makes the request say
    // anonymous, so it has to be changed before the log-in is put.
    Manager::Get()->GetSettings()->SetValue(PublicNames::cpIsRegisteredLogin, "0");
    ASSERT_TRUE(engine.LogIn());
    const std::string request = standIn.LastRequest("5/login.php");
    EXPECT_NE(request.find("us=anonymous"), std::string::npos);
    EXPECT_NE(request.find("an=1"), std::string::npos);
    // User 1 is Alice, as the log-in test above checks, so a different number shows that her
    // account was not used.
    EXPECT_NE(Manager::Get()->GetUserData()->GetUserID(), 1);
}

// Commands other than the log-in are dropped while logged out, not kept for later;
// the log-in is dropped while logged in.
TEST(EngineLogIn, CommandsOutsideTheSessionAreDropped)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    LiveEngine engine(standIn, "alice", "wonderland");
    for (int command : {Command::JoinChannel, Command::TalkStart, Command::LogOut, Command::RefreshChannel})
        engine.Put(command, 1234);
    // No response is expected, so there is nothing to wait for; a number of steps is let pass
    // instead, enough for the four queued commands to be taken.
    engine.WaitSteps(6);
    EXPECT_EQ(engine.Seen(), std::vector<EngineResponse>{});

    ASSERT_TRUE(engine.LogIn());
    // Had the earlier JoinChannel to 1234 been kept, it could have moved the engine after the
    // log-in; channel 1000 shows it was dropped.
    EXPECT_EQ(CurrentChannelNumber(), 1000);
    // Clears the log-in's own responses, so that the empty list below speaks for the second LogIn
    // alone.
    engine.ForgetSeen();
    engine.Put(Command::LogIn);
    engine.WaitSteps(6);
    EXPECT_EQ(engine.Seen(), std::vector<EngineResponse>{});
    EXPECT_TRUE(engine.Engine().IsConnected());
}

// The start channel: the server's (1000 when it names none), replaced by an override,
// then clamped into the account's channel range, each bound only when not 0.
TEST(EngineLogIn, StartChannelHonoursOverrideAndRange)
{
    // The override is applied first, then the range. With "range 0 1100" and override 4242, 4242
    // replaces 1000, the lower bound 0 is ignored and the upper one brings it down to 1100. With
    // "range 4000 5000" and override 1234, the lower bound lifts it to 4000.
    struct Case
    {
        const char* range; // the world's "range" line; "" none
        int override;
        int expected;
    } cases[] = {
        {"", 0, 1000},
        {"", 1234, 1234},
        {"range 4000 5000", 0, 4000},
        {"range 4000 5000", 1234, 4000},
        {"range 0 1100", 4242, 1100},
        {"range 1200 0", 0, 1200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.range) + " override " + std::to_string(c.override));
        TempFolder seeds;
        const std::string world = seeds / "world.txt";
        // Only channels 1000 and 1234 are listed, while some cases end on 4000, 1100 or 1200: the
        // start channel need not be one that the world names.
        TempFolder::WriteFile(world, std::string("account 1 alice wonderland\n"
                                                 "channel 1000 0 0 Welcome\n"
                                                 "channel 1234 0 0 Lobby\n") +
                                         c.range + "\n");
        StandIn standIn(world);
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        LiveEngine engine(standIn, "alice", "wonderland");
        // Must come before the log-in, since that is when the start channel is chosen.
        engine.Engine().SetOverrideStartupChannel(c.override);
        ASSERT_TRUE(engine.LogIn());
        EXPECT_EQ(CurrentChannelNumber(), c.expected);
    }
}

// The facade clamps a typed channel into the log-in's range, so the built-in world's
// channels above the usual 1999 are reached only when the stand-in's range holds them.
TEST(EngineLogIn, TheBuiltInChannelsAboveTheUsualRangeAreJoinedThroughTheFacade)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    LiveEngine engine(standIn, "alice", "wonderland");
    ASSERT_TRUE(engine.LogIn());
    SessionInfo info;
    engine.Client().ReadSessionInfo(info);
    // This is the upper bound the facade clamps to. Were it 1999, the two SetChannel calls below
    // would both end on 1999.
    EXPECT_EQ(info.highest, 4242);

    engine.Client().SetChannel(2000);
    // Channel 2000 is full, so its join ends with ChannelFull and no link confirmation follows.
    ASSERT_TRUE(engine.WaitFor(Response::ChannelFull));
    EXPECT_EQ(CurrentChannelNumber(), 2000);
    engine.Client().SetChannel(4242);
    // The number tells this change from the earlier ones to 1000 and 2000.
    ASSERT_TRUE(engine.WaitFor(Response::ChannelChanged, 4242));
    ASSERT_TRUE(engine.WaitFor(Response::PushLinkConfirmed));
    EXPECT_TRUE(PushLinkOpen());
}

// Each test starts logged in on channel 1000 with the push link confirmed and the list of
// responses emptied, so what it sees afterwards comes from its own commands.
class EngineJoin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // engine pointer without checking it.
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        engine.reset(new LiveEngine(standIn, "alice", "wonderland"));
        ASSERT_TRUE(engine->LogIn());
        engine->ForgetSeen();
    }

    // Joins and waits for the join's last response.
    void Join(int channel, int lastCode)
    {
        // lastCode has to be the final response of the join, because tests compare the whole list
        // as soon as this returns. An earlier code would let them look while responses are still
        // arriving.
        engine->Put(Command::JoinChannel, channel);
        ASSERT_TRUE(engine->WaitFor(lastCode));
    }

    // Declared before the engine and so destroyed after it: the engine thread never outlives the
    // server it talks to.
    StandIn standIn;
    std::unique_ptr<LiveEngine> engine;
};

TEST_F(EngineJoin, AnUpdatedRecordIsStoredAndTheLinkReopens)
{
    Join(1234, Response::PushLinkConfirmed);
    const std::vector<EngineResponse> expected = {
        {Response::PushLinkClosed, -1}, {Response::ChannelChanged, 1234},  {Response::ChannelInfoChanged, -1},
        {Response::PeopleChanged, -1},  {Response::PushLinkConfirmed, -1},
    };
    EXPECT_EQ(engine->Seen(), expected);
    EXPECT_EQ(CurrentChannelNumber(), 1234);
    // The name, port and stamp come from the server's reply, so finding them in the list shows
    // that the record was stored and not merely announced.
    const ChannelInfo record = RecordOf(1234);
    EXPECT_EQ(record.name, "Lobby");
    EXPECT_EQ(record.port, standIn.PushPort());
    EXPECT_GT(record.timestamp, 0);
    EXPECT_TRUE(PushLinkOpen());
}

// A record already complete is sent with its stamp, and the server answers "OK".
TEST_F(EngineJoin, ACompleteRecordKeepsItsStamp)
{
    // Read before the join, as the request must carry the stamp held at that time. The log-in has
    // already joined 1000, which is why its record is complete and the stamp above 0.
    const int stamp = RecordOf(1000).timestamp;
    ASSERT_GT(stamp, 0);
    Join(1000, Response::PushLinkConfirmed);
    EXPECT_NE(standIn.LastRequest("5/joinChannel.php").find("ts=" + std::to_string(stamp)), std::string::npos);
    // The same codes as for an updated record: an unchanged record still closes and reopens the
    // link.
    const std::vector<int> expected = {Response::PushLinkClosed, Response::ChannelChanged, Response::ChannelInfoChanged,
                                       Response::PeopleChanged, Response::PushLinkConfirmed};
    EXPECT_EQ(engine->SeenCodes(), expected);
}

TEST_F(EngineJoin, AFullChannelIsMadeCurrentWithoutALink)
{
    // The join counts as done as far as the channel goes, so the old link is closed and 2000
    // becomes current, but neither PeopleChanged nor PushLinkConfirmed follows. The session itself
    // goes on.
    Join(2000, Response::ChannelFull);
    const std::vector<EngineResponse> expected = {
        {Response::PushLinkClosed, -1},
        {Response::ChannelChanged, 2000},
        {Response::ChannelInfoChanged, -1},
        {Response::ChannelFull, -1},
    };
    EXPECT_EQ(engine->Seen(), expected);
    EXPECT_EQ(CurrentChannelNumber(), 2000);
    EXPECT_FALSE(PushLinkOpen());
    EXPECT_TRUE(engine->Engine().IsConnected());
}

TEST_F(EngineJoin, AnEndedSessionLogsOut)
{
    std::string reply;
    const std::string session = Manager::Get()->GetUserData()->GetSessionID();
    // The test ends the session at the server with the engine's own session ID. The engine is not
    // told, and learns of it only when its next join is answered.
    ASSERT_TRUE(standIn.Post("5/Logout.php", "sessionID=" + session, reply));
    Join(1234, Response::LoggedOut);
    EXPECT_EQ(engine->SeenCodes(), (std::vector<int>{Response::PushLinkClosed, Response::LoggedOut}));
    EXPECT_FALSE(engine->Engine().IsConnected());
    EXPECT_FALSE(PushLinkOpen());
}

// Any other failure keeps the channel, its push link and the talk state as they were.
TEST_F(EngineJoin, AFailedJoinChangesNothing)
{
    for (const char* fault : {"errorpage", "garbage", "truncated"})
    {
        SCOPED_TRACE(fault);
        // Each round compares the exact list, so the SessionError of the round before must be
        // gone.
        engine->ForgetSeen();
        ASSERT_TRUE(standIn.Misbehave("5/joinChannel.php", fault, true));
        Join(1234, Response::SessionError);
        engine->WaitSteps(3);
        EXPECT_EQ(engine->SeenCodes(), std::vector<int>{Response::SessionError});
        // Since a failed join leaves the engine on 1000 with its link open, the next fault starts
        // from the same state and the rounds need no new log-in.
        EXPECT_EQ(CurrentChannelNumber(), 1000);
        EXPECT_TRUE(PushLinkOpen());
        EXPECT_TRUE(engine->Engine().IsConnected());
    }
}

TEST_F(EngineJoin, LogOutClosesTheLinkAndALaterLogInWorks)
{
    engine->Put(Command::LogOut);
    ASSERT_TRUE(engine->WaitFor(Response::LoggedOut));
    EXPECT_EQ(engine->SeenCodes(), (std::vector<int>{Response::PushLinkClosed, Response::LoggedOut}));
    EXPECT_FALSE(PushLinkOpen());
    ASSERT_TRUE(engine->LogIn());
    EXPECT_TRUE(PushLinkOpen());
}

// A refused channel leaves no push-link timer running: no keep-alive goes into the
// closed link, no miss is counted and the watchdog never reopens the link to it.
TEST(EngineJoinFull, TheRefusedChannelIsLeftAlone)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    // With the clock in the test's hands, timers fall due when AdvanceClock moves it, and 70
    // seconds need not be waited out in real time.
    LiveEngine engine(standIn, "alice", "wonderland", LiveEngine::Clock::ByTest);
    ASSERT_TRUE(engine.LogIn());
    engine.Put(Command::JoinChannel, 2000);
    ASSERT_TRUE(engine.WaitFor(Response::ChannelFull));
    engine.ForgetSeen();

    engine.AdvanceClock(70.0);
    for (const EngineResponse& r : engine.Seen())
    {
        // Only link responses and a log-out count as failures; other responses may come during the
        // 70 seconds.
        const bool link = r.code == Response::PushLinkClosed || r.code == Response::PushLinkError ||
                          r.code == Response::PushLinkConfirmed || r.code == Response::LoggedOut;
        EXPECT_FALSE(link) << r;
    }
    EXPECT_FALSE(PushLinkOpen());
    EXPECT_TRUE(engine.Engine().IsConnected());
}

} // namespace
