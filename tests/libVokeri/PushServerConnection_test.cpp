// The receive path of the push connection, fed block by block as the socket delivers
// them, with a recording engine around it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MessageCodes.h"
#include "PushServerConnection.h"
#include "RecordingPushHost.h"

using namespace Vokeri;

namespace {

const uint32_t kMe = 258;

struct Event
{
    int code;
    int value;
    int extra;
    bool operator==(const Event& other) const
    {
        return code == other.code && value == other.value && extra == other.extra;
    }
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << "{" << e.code << ", " << e.value << ", " << e.extra << "}";
}

class PushReceiveTest : public ::testing::Test
{
protected:
    PushReceiveTest() { host.user.SetUserID(static_cast<int>(kMe)); }

    void Receive(tTransmissionData frame)
    {
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(frame, wire);
        connection.OnRead(wire, sizeof wire);
    }

    void ReceiveControl(uint32_t sender, uint8_t code, std::vector<uint8_t> arguments = {})
    {
        tTransmissionData frame;
        PushFrame::Control(frame, sender, code, arguments.data(), static_cast<int>(arguments.size()));
        Receive(frame);
    }

    // A voice frame the codec accepts.
    void ReceiveVoice(uint32_t sender, uint32_t sequence)
    {
        AudioBuffer in;
        std::vector<float> samples(2000, 0.25f);
        in.Put(samples.data(), static_cast<unsigned>(samples.size()));
        tTransmissionData frame{};
        ASSERT_TRUE(host.codec->Encode(&in, &frame));
        frame.sender = sender;
        frame.kind = FrameKind::Audio;
        frame.sequence = sequence;
        Receive(frame);
    }

    std::vector<Event> Events()
    {
        std::vector<Event> events;
        ClientMessages::tMessage message;
        while (connection.GetMessages()->Get(message))
            events.push_back({message.code, message.value, message.code >= 14 && message.code <= 15 ? message.extra : 0});
        return events;
    }

    RecordingPushHost host;
    PushServerConnection connection{host};
};

} // namespace

TEST_F(PushReceiveTest, ControlFramesBecomeTheirPushEvents)
{
    host.user.PeopleList().GetOrAdd(44);
    struct Case
    {
        const char* name;
        uint32_t sender;
        uint8_t code;
        std::vector<uint8_t> arguments;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"keep-alive answer", 0, ControlCode::KeepAlive, {}, {{PushEvent::KeepAliveAnswer, -1, 0}}},
        {"keep-alive answer with messages waiting", 0, ControlCode::KeepAlive, {1},
         {{PushEvent::KeepAliveAnswer, -1, 0}, {PushEvent::MessagesWaiting, 1, 0}}},
        {"keep-alive answer with the flag clear", 0, ControlCode::KeepAlive, {0},
         {{PushEvent::KeepAliveAnswer, -1, 0}, {PushEvent::MessagesWaiting, 0, 0}}},
        {"talk acknowledgement", 0, ControlCode::TalkAcknowledged, {}, {{PushEvent::TalkAcknowledged, -1, 0}}},
        {"smiley", 44, ControlCode::Smiley, {3}, {{PushEvent::Smiley, 3, 0}}},
        {"smiley without its number", 44, ControlCode::Smiley, {}, {}},
        {"reload the user list", 0, ControlCode::UsersChanged, {}, {{PushEvent::ReloadUsers, -1, 0}}},
        {"re-join", 44, ControlCode::Rejoin, {}, {{PushEvent::Rejoin, -1, 0}}},
        {"position of a known user", 44, ControlCode::Position, {'4', '5', 'N'}, {{PushEvent::PositionChanged, 44, 0}}},
        {"position of an unknown user", 45, ControlCode::Position, {'1'}, {}},
        {"empty position", 44, ControlCode::Position, {}, {}},
        {"photo changed", 44, ControlCode::PhotoChanged, {}, {{PushEvent::PhotoChanged, 44, 0}}},
        {"message waiting", 0, ControlCode::MessageNotify, {}, {{PushEvent::MessagesWaiting, 1, 0}}},
        {"talk yield", 44, ControlCode::TalkYield, {}, {{PushEvent::TalkYieldAsked, 44, 0}}},
        {"code 0", 44, 0, {}, {}},
        {"code 3", 44, 3, {}, {}},
        {"push log-in from the server", 44, ControlCode::PushLogIn, {}, {}},
        {"code 13", 44, 13, {}, {}},
        {"code 16", 44, 16, {}, {}},
        {"code 255", 44, 255, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReceiveControl(c.sender, c.code, c.arguments);
        EXPECT_EQ(Events(), c.events);
    }
    auto guard = host.user.PeopleList().Lock();
    EXPECT_EQ(host.user.PeopleList().Get(44)->position, "45N");
}

TEST_F(PushReceiveTest, UserListFramesQueueOneEventPerUsedEntryWithItsStamp)
{
    tControlDataUserListNode node;
    node.code = ControlCode::UsersEntered;
    node.ids[0] = 7, node.stamps[0] = 70;
    node.ids[2] = 9, node.stamps[2] = 90;
    tTransmissionData frame;
    PushFrame::UserList(frame, 0, node);
    Receive(frame);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::UserEntered, 7, 70}, {PushEvent::UserEntered, 9, 90}}));

    node.code = ControlCode::UsersLeft;
    PushFrame::UserList(frame, 0, node);
    Receive(frame);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::UserLeft, 7, 70}, {PushEvent::UserLeft, 9, 90}}));

    frame.length = 20;   // a node of the wrong length is ignored
    Receive(frame);
    EXPECT_TRUE(Events().empty());
}

TEST_F(PushReceiveTest, AFrameWithAWrongCheckIsDroppedAndReportedWhateverItsKind)
{
    for (int kind : {int(FrameKind::Control), int(FrameKind::Audio), 9})
    {
        SCOPED_TRACE(kind);
        tTransmissionData frame;
        PushFrame::Control(frame, 44, ControlCode::TalkYield);
        frame.kind = static_cast<uint8_t>(kind);
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(frame, wire);
        wire[46] ^= 1;
        connection.OnRead(wire, sizeof wire);
        EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::LinkError, -1, 0}}));
    }
    EXPECT_EQ(connection.GetBadFrames(), 3u);
    EXPECT_EQ(host.talkerRestarts, 0);
    EXPECT_EQ(host.streamOut.GetAbsWritten(), 0);
    EXPECT_EQ(host.dataRunning, 3);
}

TEST_F(PushReceiveTest, TheFirstVoiceFrameOfAnotherUserBeginsATalkUntilItsEnd)
{
    ReceiveVoice(44, 0);
    ReceiveVoice(44, 1);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkBegan, 44, 0}}));
    EXPECT_EQ(host.talkingId, 44);
    EXPECT_EQ(host.talkerRestarts, 2);
    EXPECT_GT(host.streamOut.GetAbsWritten(), 0);
    EXPECT_FALSE(connection.IsChannelFree());

    ReceiveControl(kMe, ControlCode::EndOfTalk);   // the own end changes nothing
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(connection.IsChannelFree());

    ReceiveControl(44, ControlCode::EndOfTalk);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkEnded, -1, 0}}));
    ReceiveControl(44, ControlCode::EndOfTalk);    // already free: nothing more
    EXPECT_TRUE(Events().empty());

    ReceiveVoice(45, 0);
    connection.ResetFromTimeout();
    ReceiveVoice(45, 1);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkBegan, 45, 0}, {PushEvent::TalkBegan, 45, 0}}));
}

TEST_F(PushReceiveTest, OwnEchoedVoiceIsDecodedButLeavesTheChannelFree)
{
    ReceiveVoice(kMe, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(connection.IsChannelFree());
    EXPECT_EQ(host.talkerRestarts, 1);
    EXPECT_GT(host.streamOut.GetAbsWritten(), 0);
}

TEST_F(PushReceiveTest, VoiceWithoutStreamOrCodecIsIgnored)
{
    host.withStream = false;
    ReceiveVoice(44, 0);
    host.withStream = true;
    host.codec.reset();
    tTransmissionData frame{};
    frame.sender = 44;
    frame.kind = FrameKind::Audio;
    Receive(frame);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(connection.IsChannelFree());
    EXPECT_EQ(host.talkerRestarts, 0);
}

TEST_F(PushReceiveTest, SwitchTalkEnableReportsOnlyChangesUnlessForced)
{
    connection.SwitchTalkEnable(true, false, 0);
    connection.SwitchTalkEnable(false, false, 12);
    connection.SwitchTalkEnable(false, false, 12);
    connection.SwitchTalkEnable(false, true, 13);
    connection.SwitchTalkEnable(true, false, 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkBegan, 12, 0},
                                            {PushEvent::TalkBegan, 13, 0},
                                            {PushEvent::TalkEnded, -1, 0}}));
}

TEST_F(PushReceiveTest, WritesWhileNotOpenAreDroppedWithoutAReport)
{
    tTransmissionData frame;
    PushFrame::Control(frame, kMe, ControlCode::KeepAlive);
    connection.Write(frame);
    EXPECT_TRUE(host.responses.empty());
    EXPECT_EQ(host.dataRunning, 0);
    connection.Close();
    EXPECT_EQ(host.responses, (std::vector<std::pair<int, int>>{{Response::PushLinkClosed, -1}}));
}
