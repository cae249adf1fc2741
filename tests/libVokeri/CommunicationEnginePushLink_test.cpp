#include "Checksum.h"
#include "Loopback.h"
#include "CommunicationEngine.h"
#include "CurrentChannel.h"
#include "ChannelElement.h"
#include "ChannelsList.h"
#include "Documents.h"
#include "PhpRequestes.h"
#include "EngineRig.h"
#include "People.h"
#include "PushPeer.h"
#include "User.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

using namespace Vokeri;

namespace
{
// The default world: alice (1) and bob (2) have accounts; bob waits on channel 1000,
// whose voice is codec 0 (eight raw floats a frame, so what arrives is exactly what was
// sent).
std::string PasswordText(const char* password)
{
    Text text;
    Checksum::CrcText(password, text);
    return text;
}

// A rising ramp, one step per sample: any lost, repeated or reordered sample shows.
struct Ramp
{
    void operator()(float* block, int count)
    {
        for (int i = 0; i < count; ++i)
            block[i] = Value(next++);
    }
    static float Value(int64_t n) { return static_cast<float>(n % 16384) / 32768.0f; }
    int64_t next = 0;
};

// The audio path sends the half second before a press first: silence here.
constexpr int64_t kPreRoll = EngineRig::kRate / 2;

class EnginePushLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        rig.reset(new EngineRig(standIn, "alice", "wonderland"));
        ASSERT_TRUE(rig->LogIn());
        confirmed = rig->Now();
        rig->Forget();
    }

    // Steps until the audio clock reaches `seconds` after the link was confirmed.
    void StepTo(double seconds)
    {
        rig->StepUntil([&] { return rig->Now() >= confirmed + seconds; }, 100000);
    }
    double Since(int code, int n = 0) const { return rig->TimeOf(code, n) - confirmed; }

    StandIn standIn;
    std::unique_ptr<EngineRig> rig;
    double confirmed = 0.0;
};
} // namespace

// A keep-alive goes out 30 s after the last answer; its answer reports the round trip.
TEST_F(EnginePushLink, KeepAliveEveryThirtySecondsAfterTheAnswer)
{
    StepTo(29.9);
    EXPECT_FALSE(rig->Saw(Response::SignalUpdated));
    StepTo(30.1);
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::SignalUpdated); }));
    EXPECT_FALSE(rig->Saw(Response::PushLinkError));
    StepTo(59.9);
    EXPECT_EQ(rig->Count(Response::SignalUpdated), 1);
    StepTo(60.2);
    EXPECT_TRUE(rig->PumpUntil([&] { return rig->Count(Response::SignalUpdated) == 2; }));
}

// No answers: misses at 15 and 17 s after the keep-alive (reported), the third at 19 s
// asks the web API, whose "OK" rebuilds the link at once.
TEST_F(EnginePushLink, ThreeMissedAnswersAskTheWebApiAndRebuildTheLink)
{
    ASSERT_TRUE(standIn.PushFault("nokeepalive"));
    StepTo(30.1 + 19.2);
    ASSERT_EQ(rig->Count(Response::PushLinkError), 2);
    EXPECT_NEAR(Since(Response::PushLinkError, 0), 45.0, 0.1);
    EXPECT_NEAR(Since(Response::PushLinkError, 1), 47.0, 0.1);
    ASSERT_TRUE(rig->Saw(Response::PushLinkClosed)) << "the link was not rebuilt";
    EXPECT_NEAR(Since(Response::PushLinkClosed), 49.0, 0.1);
    EXPECT_FALSE(rig->Saw(Response::LoggedOut));
    // The new link's first keep-alive went unanswered too; once answers come again the
    // next one confirms it.
    ASSERT_TRUE(standIn.PushFault("clear"));
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Saw(Response::PushLinkConfirmed); }, 30 * 40));
}

TEST_F(EnginePushLink, ThreeMissedAnswersAndAFailedWebKeepAliveLogOut)
{
    ASSERT_TRUE(standIn.PushFault("nokeepalive"));
    ASSERT_TRUE(standIn.Misbehave("5/KeepAlive.php", "errorpage", false));
    StepTo(30.1 + 19.2);
    EXPECT_TRUE(rig->Saw(Response::LoggedOut));
    EXPECT_FALSE(rig->Engine().IsConnected());
}

// A server that closes the link reaches the web question 2 s later, not 19 s later.
TEST_F(EnginePushLink, ServerCloseRebuildsTheLinkTwoSecondsLater)
{
    ASSERT_TRUE(standIn.PushFault("closemidframe")); // the keep-alive answer is cut short
    StepTo(30.1);
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::PushLinkClosed); }));
    const double closed = rig->TimeOf(Response::PushLinkClosed);
    rig->StepUntil([&] { return rig->Count(Response::PushLinkClosed) == 2; }, 300);
    ASSERT_EQ(rig->Count(Response::PushLinkClosed), 2);
    EXPECT_NEAR(rig->TimeOf(Response::PushLinkClosed, 1) - closed, 2.0, 0.1);
    EXPECT_FALSE(rig->Saw(Response::SignalUpdated)) << "half a frame was taken for an answer";
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::SignalUpdated); }));
    rig->Step();
    EXPECT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::PushLinkConfirmed); }));
}

// The own talk: three frames leave at once, the rest after the acknowledgement, at
// most twenty a step, numbered from 0 and in order; the end of talk follows the last.
TEST_F(EnginePushLink, TalkSendsEveryFrameInOrderThenTheEndOfTalk)
{
    PushPeer bob(standIn, "bob", PasswordText("builder"), CurrentChannel::Number());
    ASSERT_TRUE(bob.Ready());
    Ramp ramp;
    rig->Command(Command::TalkStart);
    rig->Step();
    ASSERT_TRUE(rig->Saw(Response::TalkStarted));
    rig->microphone = std::ref(ramp);
    ASSERT_TRUE(rig->StepUntil([&] { return rig->Saw(Response::TalkAcknowledged); }, 30));

    // 267 samples a step are 33 frames of codec 0: the engine keeps to twenty a step.
    AudioBuffer& streamIn = *Manager::Get()->GetStreamIn();
    for (int i = 0; i < 30; ++i)
    {
        const int64_t before = streamIn.GetAbsRead();
        rig->Step();
        EXPECT_LE(streamIn.GetAbsRead() - before, 20 * 8);
    }
    rig->microphone = nullptr;
    rig->Command(Command::TalkEnd);
    rig->StepUntil([&] { return streamIn.GetAbsRead() >= streamIn.GetAbsWritten(); }, 300);
    rig->Step();
    EXPECT_TRUE(rig->Saw(Response::TalkEnded));

    // Every sample once and in order; the frames still queued at the talk end are
    // numbered from 0 again.
    int64_t sample = 0;
    int restarts = 0;
    uint32_t expected = 0;
    tTransmissionData frame;
    while (bob.ReceiveTalk(frame) && frame.kind == FrameKind::Audio)
    {
        // Packed fields are copied before gtest takes them by reference.
        const uint32_t sender = frame.sender;
        const uint32_t sequence = frame.sequence;
        ASSERT_EQ(sender, 1u);
        if (sequence != expected)
        {
            ASSERT_EQ(sequence, 0u) << "after " << expected;
            ++restarts;
        }
        expected = sequence + 1;
        for (int i = 0; i < 8; ++i, ++sample)
        {
            float value = 0.0f;
            std::memcpy(&value, frame.payload + 4 * i, 4);
            if (sample >= kPreRoll && sample < kPreRoll + ramp.next)
            {
                ASSERT_EQ(value, Ramp::Value(sample - kPreRoll)) << "sample " << sample;
            }
        }
    }
    EXPECT_LE(restarts, 1);
    EXPECT_EQ(frame.kind, FrameKind::Control);
    EXPECT_EQ(PushFrame::CodeOf(frame), ControlCode::EndOfTalk);
    EXPECT_EQ(sample, streamIn.GetAbsWritten());
    EXPECT_GE(sample, kPreRoll + ramp.next);
}

// Another user's voice is decoded into stream out exactly; when he falls silent for
// 6 s the channel is free again.
TEST_F(EnginePushLink, AnotherTalkerIsHeardAndTimesOut)
{
    PushPeer bob(standIn, "bob", PasswordText("builder"), CurrentChannel::Number());
    ASSERT_TRUE(bob.Ready());
    constexpr int kFrames = 100;
    for (int n = 0; n < kFrames; ++n)
    {
        tTransmissionData frame;
        std::memset(&frame, 0, sizeof frame);
        frame.sender = bob.Id();
        frame.kind = FrameKind::Audio;
        frame.sequence = static_cast<uint32_t>(n);
        frame.length = 32;
        for (int i = 0; i < 8; ++i)
        {
            const float sample = Ramp::Value(n * 8 + i);
            std::memcpy(frame.payload + 4 * i, &sample, 4);
        }
        ASSERT_TRUE(bob.Send(frame));
    }
    AudioBufferTrigStream& streamOut = *Manager::Get()->GetStreamOut();
    ASSERT_TRUE(rig->PumpUntil([&] { return streamOut.GetAbsWritten() >= kFrames * 8; }));
    EXPECT_TRUE(rig->Saw(Response::OtherTalking));
    std::vector<float> heard(kFrames * 8);
    streamOut.FlushLoaded();
    ASSERT_TRUE(streamOut.Get(heard.data(), static_cast<unsigned>(heard.size()), false));
    for (int i = 0; i < kFrames * 8; ++i)
        ASSERT_EQ(heard[i], Ramp::Value(i)) << "sample " << i;

    rig->Command(Command::TalkStart); // refused: the channel is busy
    const double lastFrame = rig->Now();
    rig->StepUntil([&] { return rig->Saw(Response::TalkerTimedOut); }, 400);
    EXPECT_FALSE(rig->Saw(Response::TalkStarted));
    ASSERT_TRUE(rig->Saw(Response::TalkerTimedOut));
    EXPECT_NEAR(rig->TimeOf(Response::TalkerTimedOut) - lastFrame, 6.0, 0.1);
}

// The people on the channel are loaded with their details when the engine joins.
TEST_F(EnginePushLink, JoinLoadsThePeoplePresent)
{
    Text name;
    EXPECT_TRUE(Manager::Get()->GetUserData()->PeopleList().GetName(2, name));
    EXPECT_EQ(name, "bob");
}

// A user entering is announced, loaded and reported once, however often he enters.
TEST_F(EnginePushLink, UserEnteringIsAddedOnce)
{
    PushPeer carol(standIn, "carol", PasswordText("singer"), CurrentChannel::Number());
    ASSERT_TRUE(carol.Ready());
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::PeopleChanged); }));
    People& people = Manager::Get()->GetUserData()->PeopleList();
    int stamp = 0;
    {
        auto guard = people.Lock();
        ASSERT_NE(people.Get(3), nullptr);
        stamp = people.Get(3)->ts;
    }
    rig->Engine().AddUserListNode(3, static_cast<unsigned>(stamp), true);
    PeopleSet present = CurrentChannel::Users();
    EXPECT_EQ(std::count(present.begin(), present.end(), 3), 1);
    Text name;
    EXPECT_TRUE(people.GetName(3, name));
    EXPECT_EQ(name, "carol");
}

// A posted channel photo is announced to the others; an announcement from another
// user fetches it, one from oneself is ignored.
TEST_F(EnginePushLink, ChannelPhotoIsPostedAnnouncedAndFetched)
{
    PushPeer bob(standIn, "bob", PasswordText("builder"), CurrentChannel::Number());
    ASSERT_TRUE(bob.Ready());
    TempFolder files;
    const std::string photo = files / "photo.jpg";
    TempFolder::WriteFile(photo, std::string("\xFF\xD8 a photo \xFF\xD9", 13));
    rig->Facade().GetChannelPhotoPath().Set(photo);
    rig->Command(Command::PostChannelPhoto);
    rig->Step();
    tTransmissionData frame;
    ASSERT_TRUE(bob.ReceiveTalk(frame));
    EXPECT_EQ(PushFrame::CodeOf(frame), ControlCode::PhotoChanged);

    rig->Facade().GetChannelPhotoPath().Set("");
    rig->Engine().ReceivedPhotoUpdate(1);
    EXPECT_EQ(rig->Facade().GetChannelPhotoPath().Get(), "");
    tTransmissionData notice;
    PushFrame::Control(notice, bob.Id(), ControlCode::PhotoChanged);
    ASSERT_TRUE(bob.Send(notice));
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::ChannelPhotoChanged); }));
    const Text fetched = rig->Facade().GetChannelPhotoPath().Get();
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(TempFolder::ReadFile(fetched), TempFolder::ReadFile(photo));
}

// A talk the server never acknowledges (it still counts the other user as talking)
// sends its first three frames, then nothing until its end, whose audio is dropped.
TEST_F(EnginePushLink, UnacknowledgedTalkSendsThreeFramesOnly)
{
    PushPeer bob(standIn, "bob", PasswordText("builder"), CurrentChannel::Number());
    ASSERT_TRUE(bob.Ready());
    tTransmissionData voice;
    std::memset(&voice, 0, sizeof voice);
    voice.sender = bob.Id();
    voice.kind = FrameKind::Audio;
    voice.length = 32;
    ASSERT_TRUE(bob.Send(voice));
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Saw(Response::OtherTalking); }));
    // Bob falls silent without an end of talk: free for us, busy for the server.
    rig->StepUntil([&] { return rig->Saw(Response::TalkerTimedOut); }, 400);
    ASSERT_TRUE(rig->Saw(Response::TalkerTimedOut));

    Ramp ramp;
    rig->microphone = std::ref(ramp);
    rig->Command(Command::TalkStart);
    AudioBuffer& streamIn = *Manager::Get()->GetStreamIn();
    for (int i = 0; i < 30; ++i)
        rig->Step();
    EXPECT_TRUE(rig->Saw(Response::TalkStarted));
    EXPECT_FALSE(rig->Saw(Response::TalkAcknowledged));
    EXPECT_EQ(streamIn.GetAbsRead(), 3 * 8);
    EXPECT_GT(streamIn.GetAbsWritten(), 3 * 8);

    rig->microphone = nullptr;
    rig->Command(Command::TalkEnd);
    rig->Step();
    rig->Step();
    EXPECT_EQ(streamIn.GetAbsRead(), streamIn.GetAbsWritten()) << "the talk's audio was not dropped";
}

// A picture is fetched once per stamp: a stamp the index holds needs no request, a
// stamp of 0 none at all, and a new stamp fetches the same file again.
TEST_F(EnginePushLink, PicturesAreFetchedOncePerStamp)
{
    TempFolder files;
    const std::string upload = files / "me.jpg";
    TempFolder::WriteFile(upload, "\xFF\xD8 me \xFF\xD9");
    ASSERT_TRUE(Manager::Get()->GetSessionPhp()->PostImage(Documents::UserPicture, 1, upload));

    ImageInfo picture;
    picture.timestamp = 5;
    rig->Engine().LoadImage(&picture, Documents::UserPicture, 1);
    ASSERT_FALSE(picture.path.empty());
    EXPECT_EQ(TempFolder::ReadFile(picture.path), TempFolder::ReadFile(upload));

    // From now on any request for a picture fails.
    ASSERT_TRUE(standIn.Misbehave("5/LoadImage.php", "errorpage", false));
    struct Case
    {
        const char* name;
        int stamp;
        bool cached;
    } cases[] = {
        {"same stamp: from the cache", 5, true},
        {"no stamp: nothing", 0, false},
        {"new stamp: asked again", 6, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageInfo again;
        again.timestamp = c.stamp;
        again.path = "stale";
        rig->Engine().LoadImage(&again, Documents::UserPicture, 1);
        EXPECT_EQ(!again.path.empty(), c.cached);
    }
}

namespace
{
void SetPushPort(int port)
{
    auto guard = Manager::Get()->GetChannelsList()->Lock();
    Manager::Get()->GetUserData()->Channel()->port = port;
}
} // namespace

// A push server that refuses the connection is tried again every 2 s until it answers.
TEST_F(EnginePushLink, RefusedOpeningsAreRetriedEveryTwoSeconds)
{
    const int pushPort = [] {
        auto guard = Manager::Get()->GetChannelsList()->Lock();
        return Manager::Get()->GetUserData()->Channel()->port;
    }();
    const RefusingLoopbackPort refusing;
    SetPushPort(refusing.Port());
    ASSERT_TRUE(standIn.PushFault("nokeepalive")); // the web keep-alive then rebuilds the link
    StepTo(30.1 + 19.2);
    ASSERT_TRUE(rig->PumpUntil([&] { return rig->Count(Response::PushLinkError) >= 3; }));
    const double refused = rig->TimeOf(Response::PushLinkError, 2);
    rig->StepUntil([&] { return rig->Count(Response::PushLinkError) >= 5; }, 300);
    ASSERT_GE(rig->Count(Response::PushLinkError), 5);
    // Two misses were reported first; then one error per refused opening.
    EXPECT_NEAR(rig->TimeOf(Response::PushLinkError, 3) - refused, 2.0, 0.1);
    EXPECT_NEAR(rig->TimeOf(Response::PushLinkError, 4) - refused, 4.0, 0.1);

    SetPushPort(pushPort);
    ASSERT_TRUE(standIn.PushFault("clear"));
    rig->Forget();
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Saw(Response::PushLinkConfirmed); }, 30 * 10));
}

// The others hear of a do-not-disturb change only once the server stored it; a save
// that failed is reported as a session error instead.
TEST_F(EnginePushLink, DoNotDisturbIsAnnouncedOnlyWhenSaved)
{
    PushPeer bob(standIn, "bob", PasswordText("builder"), CurrentChannel::Number());
    ASSERT_TRUE(bob.Ready());
    struct Case
    {
        const char* name;
        bool saved;
    } cases[] = {{"refused", false}, {"saved", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.saved)
        {
            ASSERT_TRUE(standIn.Misbehave("5/SaveUserDetails.php", "errorpage", true));
        }
        rig->Forget();
        rig->Command(Command::SendDoNotDisturb);
        rig->Step();
        EXPECT_EQ(rig->Saw(Response::SessionError), !c.saved);
        tTransmissionData frame;
        const bool announced = bob.ReceiveTalk(frame, 500) && PushFrame::CodeOf(frame) == ControlCode::UsersChanged;
        EXPECT_EQ(announced, c.saved);
    }
}

// A push server that moved while the channel's stamp stayed: after three refused
// openings the channel is joined afresh for its whole record, which names the new port.
TEST_F(EnginePushLink, RefusedOpeningsJoinAgainForTheMovedServer)
{
    const RefusingLoopbackPort refusing;
    SetPushPort(refusing.Port());
    ASSERT_TRUE(standIn.PushFault("nokeepalive")); // the web keep-alive then rebuilds the link
    StepTo(30.1 + 19.2);
    ASSERT_TRUE(standIn.PushFault("clear"));
    rig->Forget();
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Saw(Response::PushLinkConfirmed); }, 30 * 20));
}

namespace
{
// A loopback port whose connections never open: it listens, never accepts, and its
// queue is full, so a new connection's handshake gets no answer.
class SilentLoopbackPort
{
public:
    SilentLoopbackPort() : listener(ListenOnLoopback(0, port))
    {
        for (int& filler : fillers)
        {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentLoopbackPort()
    {
        for (int filler : fillers)
            close(filler);
        close(listener);
    }
    int Port() const { return port; }

private:
    int port = 0;
    int listener;
    int fillers[3] = {};
};
} // namespace

// Openings that neither open nor fail count as failed when the watchdog gives up on
// them: after three, the channel is joined again and its record names the live server.
TEST_F(EnginePushLink, OpeningsThatNeverAnswerJoinAgainForTheMovedServer)
{
    SilentLoopbackPort silent;
    SetPushPort(silent.Port());
    ASSERT_TRUE(standIn.PushFault("nokeepalive")); // the web keep-alive then rebuilds the link
    StepTo(30.1 + 19.2);
    ASSERT_TRUE(standIn.PushFault("clear"));
    rig->Forget();
    EXPECT_TRUE(rig->StepUntil([&] { return rig->Saw(Response::PushLinkConfirmed); }, 30 * 45));
    EXPECT_FALSE(rig->Saw(Response::PushLinkError)) << "an opening was refused, none should be";
}

// The second start of a client finds the channel record it cached in the first, whose
// push port the restarted service no longer listens on; its link comes up all the same.
TEST(EngineRestart, SecondRunFindsThePushServerThatMoved)
{
    constexpr int kChannel = 1234; // not the start channel, whose record every start makes afresh
    TempFolder xdg(true);
    int firstPushPort = 0;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        StandIn standIn;
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        if (run == 0)
            firstPushPort = standIn.PushPort();
        else
            ASSERT_NE(standIn.PushPort(), firstPushPort) << "the restart kept its push port";
        EngineRig rig(standIn, "alice", "wonderland", true, EngineRig::Folders::Callers);
        ASSERT_TRUE(rig.LogIn());
        rig.Forget();
        rig.Command(Command::JoinChannel, kChannel);
        ASSERT_TRUE(rig.StepUntil([&] { return rig.Saw(Response::ChannelChanged); }, 30 * 5));
        EXPECT_EQ(CurrentChannel::Number(), kChannel);
        EXPECT_TRUE(rig.StepUntil([&] { return rig.Saw(Response::PushLinkConfirmed); }, 30 * 30));
    }
}
