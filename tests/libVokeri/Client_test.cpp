/*
 * Drives a Client from two sides: responses fed in with Pump or Respond must come out as delegate
 * calls, and calls on the client must come out as queued commands. Commands() gives the queue as
 * "code:value" text and delegate.Take() gives the calls as text; both empty what they return, so a
 * check covers just what happened since the one before. For time, the talk and session tests move
 * the audio clock with RunAudio, while the reconnect test counts Update calls. Later tests follow
 * objects through the rings, the choice of web server, channel event notices and the cleanup at
 * start.
 */
#include "ClientRig.h"

#include "ChannelEvents.h"
#include "PhpRequestes.h"
#include "WebApiServers.h"

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace ClientRig;

TEST_F(ClientTest, FreshConstructionDefaults)
{
    SessionInfo info{};
    client->ReadSessionInfo(info);
    EXPECT_EQ(info.channel, 1000);
    EXPECT_EQ(info.lowest, 100);
    EXPECT_EQ(info.highest, 1999);
    ChannelInfo channel;
    ASSERT_TRUE(client->ReadChannelInfo(channel));
    EXPECT_EQ(channel.port, 9995);
    EXPECT_EQ(client->GetInputVolume(), 1.0f);
    EXPECT_EQ(client->GetOutputVolume(), 1.0f);
    // 77 is a marker: a false return must leave the caller's variable as it was.
    int talker = 77;
    EXPECT_FALSE(client->ReadTalkingID(talker));
    EXPECT_EQ(talker, 77);
    EXPECT_EQ(client->GetSessionConnectedTime(), -1);
    EXPECT_EQ(Commands(), "");
}

TEST_F(ClientTest, ResponseTable)
{
    // The rows run in order on one client, so state carries over: the same acknowledgement is
    // reported after TalkStarted but is silent after TalkEnded. Moving a row can change what is
    // expected of the others.
    const struct
    {
        int code;
        int value;
        const char* calls;
    } cases[] = {
        {Response::ChannelChanged, 1234, "ChannelChanged:1234"},
        {Response::TalkStarted, -1, "TalkStarts"},
        {Response::TalkAcknowledged, -1, "TalkStartAck"},
        {Response::TalkEnded, -1, "TalkEnds"},
        {Response::TalkAcknowledged, -1, ""}, // only while talking
        {Response::PeopleChanged, -1, "PeopleChanged"},
        {Response::WebRequestStarted, -1, "ServerData:1"},
        {Response::WebRequestEnded, -1, "ServerData:0"},
        {Response::PushDataStarted, -1, "ChannelData:1"},
        {Response::PushDataStopped, -1, "ChannelData:0"},
        {Response::PushLinkConfirmed, -1, "ChannelConnected:1"},
        {Response::PushLinkClosed, -1, "ChannelConnected:0"},
        {Response::ChannelImageFetched, -1, ""},
        {Response::ChannelInfoChanged, -1, "ChannelInfoChanged"},
        {Response::SessionError, -1, "SessionError"},
        {Response::PushLinkError, -1, "ChannelError"},
        {Response::SmileyReceived, 3, ""},
        {Response::ServiceMessages, -1, "ServiceMessage"},
        {Response::PositionChanged, 42, "GPS:42"},
        {Response::ChannelPhotoChanged, 43, "Photo:43"},
        {Response::TalkYieldAsked, 44, "Yield:44"},
        {Response::GroupsReloaded, -1, ""},
        {Response::ChannelFull, -1, "ChannelFull"},
        {0, -1, ""},
        {32, -1, ""},
        {-5, -1, ""},
        {Response::ChannelEventDue, -1, ""}, // no notice came with it (see below); last, as it waits
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Pump(c.code, c.value), c.calls);
    }
}

TEST_F(ClientTest, SignalStrengthFromRoundTrips)
{
    // The signal is 1 minus the round trip in seconds, never below 0: 0.25 s gives 0.75, and 1.5 s
    // would give -0.5 and so gives 0.00. A negative time also gives 0.00, not 2.00.
    const struct
    {
        float seconds;
        const char* signal;
    } cases[] = {{0.25f, "Signal:0.75"}, {1.5f, "Signal:0.00"}, {-1.0f, "Signal:0.00"}, {0.5f, "Signal:0.50"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        client->SetStrengthSeconds(c.seconds);
        EXPECT_EQ(Pump(Response::SignalUpdated), c.signal);
    }
}

TEST_F(ClientTest, ReconnectRhythm)
{
    client->Connect();
    EXPECT_EQ(Commands(), "1:-1");
    EXPECT_EQ(Pump(Response::LogInFailed), "ConnectFailed");
    // Starting at 1 makes this 149 quiet calls; the single Update after the checks is the 150th
    // and brings the retry.
    for (int i = 1; i < 150; ++i)
        client->Update();
    EXPECT_EQ(delegate.Take(), "");
    EXPECT_EQ(Commands(), "");
    client->Update();
    EXPECT_EQ(delegate.Take(), "AutoConnecting");
    EXPECT_EQ(Commands(), "1:-1");

    // A refused password stops the retries; a later failure restarts them.
    EXPECT_EQ(Pump(Response::LogInRefused), "WrongPassword");
    // Twice the retry wait, so a retry that was merely late would show as well.
    for (int i = 0; i < 300; ++i)
        client->Update();
    EXPECT_EQ(Commands(), "");
    Pump(Response::LogInFailed);
    // The count starts anew at this failure: the 300 calls made while retries were off do not
    // shorten the wait of 150.
    for (int i = 0; i < 150; ++i)
        client->Update();
    EXPECT_EQ(Commands(), "1:-1");
    EXPECT_EQ(delegate.Take(), "AutoConnecting");

    // After Disconnect a log-out brings no retry.
    client->Disconnect();
    EXPECT_EQ(Commands(), "2:-1");
    EXPECT_EQ(Pump(Response::LoggedOut), "Disconnected");
    for (int i = 0; i < 300; ++i)
        client->Update();
    EXPECT_EQ(Commands(), "");
    EXPECT_EQ(delegate.Take(), "");
}

TEST_F(ClientTest, SessionClockRunsFromLogInToLogOut)
{
    // Moves the audio clock off zero before the log-in, so the session time has to be a difference
    // and not the clock itself.
    RunAudio(0.1);
    EXPECT_EQ(Pump(Response::LoggedIn), "Connected");
    // The result is cut to whole seconds; 2.1 leaves a margin above 2, so audio block rounding
    // cannot tip it to 1.
    RunAudio(2.1);
    EXPECT_EQ(client->GetSessionConnectedTime(), 2);
    Pump(Response::LoggedOut);
    EXPECT_EQ(client->GetSessionConnectedTime(), -1);
}

TEST_F(ClientTest, PumpBeforeADelegateDoesNotCrash)
{
    client->SetDelegate(nullptr);
    // Covers known and unknown codes alike; getting through the loop is the whole check.
    for (int code = 0; code < 33; ++code)
    {
        Respond(code, 1);
        client->Update();
    }
    SUCCEED();
}

TEST_F(ClientTest, ChannelClamp)
{
    // Bounds set by one row stay for the next. Row four raises the highest to 2500, so 2400
    // passes; row five sets the lowest to 300, so 200 becomes 300. In the last row the bounds
    // cross (400 above 350) and the lowest wins: 380 becomes 400.
    const struct
    {
        int lowest, highest; // 0 leaves a bound
        int asked;
        const char* queued;
    } cases[] = {
        {0, 0, 5000, "3:1999"},    {0, 0, 0, "3:100"},     {0, 0, 1234, "3:1234"},
        {0, 2500, 2400, "3:2400"}, {300, 0, 200, "3:300"}, {400, 350, 380, "3:400"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        client->SetChannelsRange(c.lowest, c.highest);
        client->SetChannel(c.asked);
        EXPECT_EQ(Commands(), c.queued);
    }
}

TEST_F(ClientTest, TalkDebounceOnTheAudioClock)
{
    client->TalkStart(); // the stream has not run: ignored
    EXPECT_EQ(Commands(), "");
    RunAudio(1.6);
    // The wait counts from the last press even if that one was ignored: the third press comes 2.4
    // s after the accepted one but only 1.4 s after the ignored one, and is refused. The rows
    // place the limit between 1.45 and 1.6 s.
    const struct
    {
        double wait; // audio clock since the previous press
        bool passes;
    } presses[] = {{0.0, true}, {1.0, false}, {1.4, false}, {1.6, true}, {1.45, false}};
    for (const auto& p : presses)
    {
        SCOPED_TRACE(p.wait);
        RunAudio(p.wait);
        client->TalkStart();
        EXPECT_EQ(Commands(), p.passes ? "4:-1" : "");
        client->TalkEnd();
        // Throws away the end command that an accepted press brings, so the next row compares its
        // own press alone.
        Commands();
    }
}

TEST_F(ClientTest, TalkWhereNotAllowedAsksForAYield)
{
    RunAudio(0.1);
    client->SwichTalkEnabled(false, false);
    EXPECT_EQ(Pump(Client::kTalkPermissionResponse, 0), "TalkDisabled");
    client->TalkStart();
    EXPECT_EQ(Commands(), "12:-1");
    // The refused press queued 12 instead of 4 and began no talk, so there is nothing to end.
    client->TalkEnd();
    EXPECT_EQ(Commands(), "");
}

TEST_F(ClientTest, TalkEndOnlyAfterAnAcceptedPress)
{
    client->TalkEnd();
    EXPECT_EQ(Commands(), "");
    RunAudio(0.1);
    client->TalkStart();
    client->TalkEnd(); // before response 6
    EXPECT_EQ(Commands(), "4:-1 5:-1");
}

TEST_F(ClientTest, TalkPermissionChangesReachTheDelegateOnUpdate)
{
    client->SwichTalkEnabled(true, false); // unchanged: nothing
    client->SwichTalkEnabled(false, false);
    client->SwichTalkEnabled(true, false);
    EXPECT_EQ(delegate.Take(), "");
    client->Update();
    client->Update();
    // Both changes are told in order although the permission ends where it began: they are queued,
    // not merged into the latest state.
    EXPECT_EQ(delegate.Take(), "TalkDisabled TalkEnabled");
}

TEST_F(ClientTest, SmileysPlayOnlyWithinRange)
{
    const struct
    {
        int smiley;
        bool plays;
    } cases[] = {{3, true}, {7, false}, {-1, false}, {2, false}}; // only sound 3 exists
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.smiley);
        client->SendBreakEvent(c.smiley);
        // The command goes out for every number in the table, even -1; only the local sound
        // depends on the number.
        EXPECT_EQ(Commands(), "7:" + std::to_string(c.smiley));
        // Silenced first, so that samples left from the row that plays cannot pass for sound in
        // the next one.
        std::fill(block.begin(), block.end(), 0.0f);
        client->AudioProcess(block.data(), kBlock);
        EXPECT_EQ(block[100] > 0.4f, c.plays);
    }
}
}

namespace
{
UserMessageData* Received(int number)
{
    // Ownership goes with the pointer into the ring; the number in the text lets the test check
    // which messages were kept and in what order.
    auto* message = new UserMessageData();
    message->text = "m" + std::to_string(number);
    message->senderId = 7;
    return message;
}

TEST_F(ClientTest, FiledMessagesKeepTheNewestHundred)
{
    ObjectsStaticQueue& ring = client->GetReceivedMessages();
    // The history is never emptied between rows. After 60 + 39 + 1 it holds exactly 100 and m0 is
    // still there; 3 more push out m0 to m2; with 99 more, 202 have arrived and m102 is the
    // oldest.
    const struct
    {
        int arriving; // in one Update
        size_t kept;
        const char* oldest;
    } batches[] = {{60, 60, "m0"}, {39, 99, "m0"}, {1, 100, "m0"}, {3, 100, "m3"}, {99, 100, "m102"}};
    int next = 0;
    for (const auto& batch : batches)
    {
        SCOPED_TRACE(batch.arriving);
        for (int i = 0; i < batch.arriving; ++i)
            ASSERT_TRUE(ring.Put(Received(next++)));
        client->Update();
        // One announcement for the whole batch, however many messages arrived.
        EXPECT_EQ(delegate.Take(), "MessagesUpdated");
        const UserMessagesList& history = client->GetMessageHistory();
        ASSERT_EQ(history.size(), batch.kept);
        EXPECT_EQ(history.front()->text, batch.oldest);
        EXPECT_EQ(history.back()->text, "m" + std::to_string(next - 1));
        EXPECT_EQ(history.back()->senderId, 7);
        Manager::Get()->GetCE()->ThreadStep(); // frees the received objects
    }
    client->Update();
    EXPECT_EQ(delegate.Take(), ""); // nothing new, nothing announced
}

// Counts its own destructions.
struct Counted : BaseObject
{
    explicit Counted(int& destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++destroyed; }
    // Refers to the test's own counter, so the objects must be destroyed before that variable goes
    // out of scope.
    int& destroyed;
};

TEST_F(ClientTest, HandedBackObjectsAreFreedEvenWhenTheRingIsFull)
{
    int destroyed = 0;
    for (int i = 0; i < 60; ++i)
        client->TrashFromCommEngine(new Counted(destroyed));
    EXPECT_EQ(destroyed, 11); // 49 wait in the ring; the rest are freed at once
    // One Update frees all 49 that waited: 11 + 49 = 60.
    client->Update();
    EXPECT_EQ(destroyed, 60);
}
}

namespace
{
TEST_F(ClientTest, TheUserNameChoosesTheWebApiServer)
{
    // A developer name begins with q and z in either case. "Q" is too short and "aQz" has them in
    // the wrong place. The rows after "qZ" also show that an ordinary name switches back to the
    // main server.
    const struct
    {
        const char* name;
        bool developer;
    } cases[] = {{"alice", false}, {"Qzara", true}, {"qZ", true}, {"Q", false}, {"aQz", false}, {"", false}};
    const WebApiServers servers(*Manager::Get()->GetSettings());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        client->SetNameAndPassword(c.name, "secret");
        // Both request objects must follow the name, or the main and session requests would go to
        // different servers.
        for (PhpRequestes* php : {Manager::Get()->GetMainPhp(), Manager::Get()->GetSessionPhp()})
        {
            EXPECT_EQ(std::string(php->GetAddress()),
                      std::string(c.developer ? servers.DeveloperHost() : servers.MainHost()));
            EXPECT_EQ(php->GetPort(), servers.Port());
            EXPECT_EQ(std::string(php->GetCommandPrefix()), std::string(c.developer ? servers.DeveloperFolder() : ""));
        }
    }
}
}

namespace
{
TEST_F(ClientTest, ChannelEventNoticesReachTheDelegateAsCopiesInOrder)
{
    ChannelEvents& events = *Manager::Get()->GetChannelEvents();
    events.Add(41, ChannelEventInfo::Entered);
    events.Add(42, ChannelEventInfo::Left);
    std::string seen;
    // The two expected notices make 35 characters, below the limit of 40, so the loop goes through
    // all 300 steps, 10 s of audio, and a notice delivered twice would show.
    for (int step = 0; step < 300 && seen.size() < 40; ++step)
    {
        RunAudio(1.0 / 30);
        // Runs before Update, so that a notice it makes ready can reach the delegate in the same
        // step.
        client->ThreadUpdate();
        client->Update();
        const std::string calls = delegate.Take();
        if (calls.find("ChannelEvent") != std::string::npos)
            seen += (seen.empty() ? "" : " ") + calls;
    }
    EXPECT_EQ(seen, "ChannelEvent:1:41 ChannelEvent:2:42");

    // A notice response without its notice waits, then is dropped.
    Respond(Response::ChannelEventDue);
    for (int i = 0; i < 40; ++i)
        client->Update();
    EXPECT_EQ(delegate.Take(), "");
    int code, value;
    // The queue must be empty at the end: the response is no longer being kept for another try.
    EXPECT_FALSE(responses->Get(code, value));
}

// A start removes what saves killed halfway left in the engine's folders.
TEST_F(ClientTest, AStartRemovesTheLeftoversOfKilledSaves)
{
    const pid_t ended = fork();
    // _exit leaves without running the exit handlers or flushing the output buffers that the child
    // copied from the test process.
    if (ended == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process id; afterwards the id belongs
    // to no process, as with a save that was killed.
    waitpid(ended, nullptr, 0);
    const std::string suffix = ".vokeri-save-" + std::to_string(ended) + "-Ab3dEf";
    const std::string leftovers[] = {folder / ("data/Vokeri/VokeriLocalization.xml" + suffix),
                                     folder / ("data/Vokeri/Cache/channelslist.xml" + suffix)};
    for (const std::string& leftover : leftovers)
        TempFolder::WriteFile(leftover, "<vokeri>");
    // The old client goes before the Manager is reset, and the new one is then built on a fresh
    // Manager. Neither Connect nor Update follows, so the start alone must clear the files.
    client.reset();
    Manager::ResetForTests();
    client.reset(new Client());
    for (const std::string& leftover : leftovers)
        EXPECT_FALSE(std::filesystem::exists(leftover)) << leftover;
}
}
