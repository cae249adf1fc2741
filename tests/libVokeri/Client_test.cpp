#include "Client.h"

#include "AllocationCounter.h"
#include "CommunicationEngine.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Vokeri;

namespace
{
constexpr int kRate = 44100;
constexpr int kBlock = 512;

// Records every delegate call as one word (with its argument when it has one).
class RecordingDelegate : public IClientDelegate
{
public:
    std::vector<std::string> calls;
    void Note(const std::string& call) { calls.push_back(call); }
    std::string Take()
    {
        std::string all;
        for (const auto& call : calls)
            all += (all.empty() ? "" : " ") + call;
        calls.clear();
        return all;
    }

    void OnConnected() override { Note("Connected"); }
    void OnDisconnected() override { Note("Disconnected"); }
    void OnConnectFailed() override { Note("ConnectFailed"); }
    void OnConnectWrongUsernameOrPassword() override { Note("WrongPassword"); }
    void OnAutoConnecting() override { Note("AutoConnecting"); }
    void OnChannelChanged(int channel) override { Note("ChannelChanged:" + std::to_string(channel)); }
    void OnTalkStarts() override { Note("TalkStarts"); }
    void OnTalkEnds() override { Note("TalkEnds"); }
    void OnTalkStartAck() override { Note("TalkStartAck"); }
    void OnTalkEnabled() override { Note("TalkEnabled"); }
    void OnTalkDisabled() override { Note("TalkDisabled"); }
    void OnChannelPeopleChanged() override { Note("PeopleChanged"); }
    void OnServerDataRunning(bool running) override { Note(running ? "ServerData:1" : "ServerData:0"); }
    void OnChannelDataRunning(bool running) override { Note(running ? "ChannelData:1" : "ChannelData:0"); }
    void OnChannelConnected(bool connected) override { Note(connected ? "ChannelConnected:1" : "ChannelConnected:0"); }
    void OnServiceMessage() override { Note("ServiceMessage"); }
    int OnGetResourceSize(std::string& name) override { return name == "smile_03.raw" ? 2 * 441 : -1; }
    bool OnLoadResource(std::string&, void* buffer, int size) override
    {
        auto* samples = static_cast<int16_t*>(buffer);
        for (int i = 0; i < size / 2; ++i)
            samples[i] = 16000;
        return true;
    }
    void OnSignal(float strength) override { Note("Signal:" + std::to_string(strength).substr(0, 4)); }
    void OnChannelInfoChanged() override { Note("ChannelInfoChanged"); }
    void OnSessionError() override { Note("SessionError"); }
    void OnChannelError() override { Note("ChannelError"); }
    void OnChannelFull() override { Note("ChannelFull"); }
    void OnChannelEvent(ChannelEventInfo&) override { Note("ChannelEvent"); }
    void OnReceivedGPSUpdate(int user) override { Note("GPS:" + std::to_string(user)); }
    void OnReceivedPhotoUpdate(int user) override { Note("Photo:" + std::to_string(user)); }
    void OnUserMessagesListUpdated() override { Note("MessagesUpdated"); }
    void OnReceivedTalkYield(int user) override { Note("Yield:" + std::to_string(user)); }
    void OnTalkEnabledByTimeout() override { Note("TalkEnabledByTimeout"); }
    void OnReadCurrentGpsPosition(std::string&) override { Note("ReadPosition"); }
    void OnUpdateUiGpsPosition(std::string&) override { Note("PositionSent"); }
};

// A fresh facade over a fresh registry in a private folder, with the audio clock
// driven by the test (the monotonic fallback off).
class ClientTest : public testing::Test
{
protected:
    ClientTest() : folder(true)
    {
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        Manager::ResetForTests();
        client.reset(new Client());
        client->GetClockKeeper().SetFallback(false);
        client->SetDelegate(&delegate);
        client->SetAudioInfo(kRate, kBlock);
        commands = Manager::Get()->GetClientCommandQueue();
        responses = Manager::Get()->GetClientResponseQueue();
        block.assign(kBlock, 0.0f);
    }
    ~ClientTest() override
    {
        client.reset();
        unsetenv("VOKERI_NO_SECRET_SERVICE");
    }

    // Every command queued since the last call, as "code:value".
    std::string Commands()
    {
        std::string all;
        int code, value;
        while (commands->Get(code, value))
            all += (all.empty() ? "" : " ") + std::to_string(code) + ":" + std::to_string(value);
        return all;
    }

    void Respond(int code, int value = -1) { responses->Put(code, value); }
    std::string Pump(int code, int value = -1)
    {
        Respond(code, value);
        client->Update();
        return delegate.Take();
    }

    // Runs audio blocks of silence for `seconds` of audio clock.
    void RunAudio(double seconds)
    {
        for (double t = 0; t < seconds; t += static_cast<double>(kBlock) / kRate)
        {
            std::fill(block.begin(), block.end(), 0.0f);
            client->AudioProcess(block.data(), kBlock);
        }
    }

    TempFolder folder;
    RecordingDelegate delegate;
    std::unique_ptr<Client> client;
    RequestMessages* commands;
    ResponseMessages* responses;
    std::vector<float> block;
};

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
    int talker = 77;
    EXPECT_FALSE(client->ReadTalkingID(talker));
    EXPECT_EQ(talker, 77);
    EXPECT_EQ(client->GetSessionConnectedTime(), -1);
    EXPECT_EQ(Commands(), "");
}

TEST_F(ClientTest, ResponseTable)
{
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
        {Response::ChannelEventDue, -1, "ChannelEvent"},
        {Response::PositionChanged, 42, "GPS:42"},
        {Response::ChannelPhotoChanged, 43, "Photo:43"},
        {Response::TalkYieldAsked, 44, "Yield:44"},
        {Response::GroupsReloaded, -1, ""},
        {Response::ChannelFull, -1, "ChannelFull"},
        {0, -1, ""},
        {32, -1, ""},
        {-5, -1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Pump(c.code, c.value), c.calls);
    }
}

TEST_F(ClientTest, SignalStrengthFromRoundTrips)
{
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
    for (int i = 1; i < 150; ++i)
        client->Update();
    EXPECT_EQ(delegate.Take(), "");
    EXPECT_EQ(Commands(), "");
    client->Update();
    EXPECT_EQ(delegate.Take(), "AutoConnecting");
    EXPECT_EQ(Commands(), "1:-1");

    // A refused password stops the retries; a later failure restarts them.
    EXPECT_EQ(Pump(Response::LogInRefused), "WrongPassword");
    for (int i = 0; i < 300; ++i)
        client->Update();
    EXPECT_EQ(Commands(), "");
    Pump(Response::LogInFailed);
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
    RunAudio(0.1);
    EXPECT_EQ(Pump(Response::LoggedIn), "Connected");
    RunAudio(2.1);
    EXPECT_EQ(client->GetSessionConnectedTime(), 2);
    Pump(Response::LoggedOut);
    EXPECT_EQ(client->GetSessionConnectedTime(), -1);
}

TEST_F(ClientTest, PumpBeforeADelegateDoesNotCrash)
{
    client->SetDelegate(nullptr);
    for (int code = 0; code < 33; ++code)
    {
        Respond(code, 1);
        client->Update();
    }
    SUCCEED();
}

TEST_F(ClientTest, ChannelClamp)
{
    const struct
    {
        int lowest, highest; // 0 leaves a bound
        int asked;
        const char* queued;
    } cases[] = {
        {0, 0, 5000, "3:1999"}, {0, 0, 0, "3:100"}, {0, 0, 1234, "3:1234"},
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
        EXPECT_EQ(Commands(), "7:" + std::to_string(c.smiley));
        std::fill(block.begin(), block.end(), 0.0f);
        client->AudioProcess(block.data(), kBlock);
        EXPECT_EQ(block[100] > 0.4f, c.plays);
    }
}

TEST_F(ClientTest, AudioProcessAllocatesNothing)
{
    RunAudio(0.2);
    AllocationCounter counter;
    RunAudio(1.0);
    client->PlayLastMessage();
    RunAudio(0.5);
    EXPECT_EQ(counter.Count(), 0);
}
}
