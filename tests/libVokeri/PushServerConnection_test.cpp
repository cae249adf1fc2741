// The receive path of the push connection, fed block by block as the socket delivers
// them, with a recording engine around it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MessageCodes.h"
#include "PushServerConnection.h"
#include "RecordingPushHost.h"

using namespace Vokeri;

namespace
{

// 258 is 0x0102 and does not fit in one byte. An id cut to its low byte on the way through the
// wire would read 2 and no longer match the own user.
const uint32_t kMe = 258;

// What a test compares of a ring message. Events that carry no value are expected with -1, and
// extra is 0 except for the two codes whose stamp is kept when the ring is read.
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

// Lets gtest print the numbers when a comparison fails. It has to stay in the namespace of Event,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << "{" << e.code << ", " << e.value << ", " << e.extra << "}";
}

// Drives the connection without a socket. Frames are turned into wire bytes and handed straight to
// OnRead, and the results are read from the message ring and from the counters of the recording
// host. Each test starts with a new host and connection, so ids, talk state and counts do not
// carry over.
class PushReceiveTest : public ::testing::Test
{
protected:
    PushReceiveTest() { host.user.SetUserID(static_cast<int>(kMe)); }

    // Hands over one whole frame in a single block. Tests that need damaged bytes call ToWire and
    // OnRead themselves, because the damage has to come after the wire form is built.
    void Receive(tTransmissionData frame)
    {
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(frame, wire);
        connection.OnRead(wire, sizeof wire);
    }

    // Without arguments the vector is empty, so its data() may be null and the length passed along
    // is 0.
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
        // The codec of the host must still be there. A failed ASSERT leaves only this helper, not
        // the test that called it, which then goes on without the frame.
        ASSERT_TRUE(host.codec->Encode(&in, &frame));
        frame.sender = sender;
        frame.kind = FrameKind::Audio;
        frame.sequence = sequence;
        Receive(frame);
    }

    // Empties the ring, so each call returns just what was queued since the previous one. A check
    // that Events() is empty therefore means that nothing more came, not that nothing ever did.
    // Extra is kept for codes 14 and 15 only and reads 0 for the others.
    std::vector<Event> Events()
    {
        std::vector<Event> events;
        ClientMessages::tMessage message;
        while (connection.GetMessages()->Get(message))
            events.push_back(
                {message.code, message.value, message.code >= 14 && message.code <= 15 ? message.extra : 0});
        return events;
    }

    // Declared before the connection, which is built on it. Members are destroyed in reverse
    // order, so the host outlives the connection.
    RecordingPushHost host;
    PushServerConnection connection{host};
};

} // namespace

TEST_F(PushReceiveTest, ControlFramesBecomeTheirPushEvents)
{
    // Positions are taken only for users already in the list. 44 is put there and 45 is not, which
    // is why the position of 45 yields no event.
    host.user.PeopleList().GetOrAdd(44);
    struct Case
    {
        const char* name;
        uint32_t sender;
        uint8_t code;
        std::vector<uint8_t> arguments;
        std::vector<Event> events;
    };
    // All cases run through the same connection, in this order. The position "45N" comes before
    // the empty one, so the check after the loop also shows that an empty position leaves the
    // stored one alone. Cases with an empty event list cover codes a client does not act on and
    // frames that lack their argument.
    const Case cases[] = {
        {"keep-alive answer", 0, ControlCode::KeepAlive, {}, {{PushEvent::KeepAliveAnswer, -1, 0}}},
        {"keep-alive answer with messages waiting",
         0,
         ControlCode::KeepAlive,
         {1},
         {{PushEvent::KeepAliveAnswer, -1, 0}, {PushEvent::MessagesWaiting, 1, 0}}},
        {"keep-alive answer with the flag clear",
         0,
         ControlCode::KeepAlive,
         {0},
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
        // Reading the events here also empties the ring, so a stray event fails the case that
        // caused it and not the next.
        EXPECT_EQ(Events(), c.events);
    }
    // The lock is held while the entry returned by Get is being read.
    auto guard = host.user.PeopleList().Lock();
    EXPECT_EQ(host.user.PeopleList().Get(44)->position, "45N");
}

TEST_F(PushReceiveTest, UserListFramesQueueOneEventPerUsedEntryWithItsStamp)
{
    tControlDataUserListNode node;
    node.code = ControlCode::UsersEntered;
    node.ids[0] = 7, node.stamps[0] = 70;
    // Entry 1 stays unused between two used ones. The expected events, 7 with stamp 70 and 9 with
    // stamp 90, show that a gap is skipped and does not end the list.
    node.ids[2] = 9, node.stamps[2] = 90;
    tTransmissionData frame;
    PushFrame::UserList(frame, 0, node);
    Receive(frame);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::UserEntered, 7, 70}, {PushEvent::UserEntered, 9, 90}}));

    // Only the code changes. The same ids and stamps must now come out as users leaving.
    node.code = ControlCode::UsersLeft;
    PushFrame::UserList(frame, 0, node);
    Receive(frame);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::UserLeft, 7, 70}, {PushEvent::UserLeft, 9, 90}}));

    frame.length = 20; // a node of the wrong length is ignored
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
        // The kind is set before ToWire and the bit is flipped after it, so the wire form is built
        // for the kind under test and damaged only then. Kind 9 stands beside the control and
        // audio kinds to show that the check comes before any choice by kind.
        frame.kind = static_cast<uint8_t>(kind);
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(frame, wire);
        // Flipping a bit with XOR changes the byte whatever it held, 0 to 1 or 1 to 0. Storing a
        // fixed value could by chance leave it as it was.
        wire[46] ^= 1;
        connection.OnRead(wire, sizeof wire);
        EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::LinkError, -1, 0}}));
    }
    // One bad frame for each of the three rounds. The audio round restarted no talker and wrote no
    // sound, so the frame was dropped before decoding, yet the host was told of running data all
    // three times.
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
    // The talker is restarted for every voice frame, while TalkBegan is queued once per talk: two
    // frames give two restarts and one event.
    EXPECT_EQ(host.talkerRestarts, 2);
    EXPECT_GT(host.streamOut.GetAbsWritten(), 0);
    EXPECT_FALSE(connection.IsChannelFree());

    ReceiveControl(kMe, ControlCode::EndOfTalk); // the own end changes nothing
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(connection.IsChannelFree());

    ReceiveControl(44, ControlCode::EndOfTalk);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkEnded, -1, 0}}));
    EXPECT_EQ(host.talkingId, 44) << "the talker goes once the engine has taken the end";
    connection.ForgetTalker();
    EXPECT_EQ(host.talkingId, -1) << "nobody talks between talks";
    ReceiveControl(44, ControlCode::EndOfTalk); // already free: nothing more
    EXPECT_TRUE(Events().empty());

    ReceiveVoice(45, 0);
    EXPECT_EQ(host.talkingId, 45);
    // The timeout frees the channel and forgets the talker but queues no event. That is why the
    // next frame of 45 begins a second talk, and the list below holds two TalkBegan with no
    // TalkEnded between them.
    connection.ResetFromTimeout();
    EXPECT_EQ(host.talkingId, -1) << "a talk whose end never came ends with the talker's silence";
    ReceiveVoice(45, 1);
    EXPECT_EQ(Events(), (std::vector<Event>{{PushEvent::TalkBegan, 45, 0}, {PushEvent::TalkBegan, 45, 0}}));
}

// The own voice coming back is played like any other, one restart and some sound written, but it
// must not mark the channel as taken by somebody else.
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
    // Without a codec ReceiveVoice cannot encode, so the second half of the test builds an empty
    // audio frame by hand.
    host.codec.reset();
    tTransmissionData frame{};
    frame.sender = 44;
    frame.kind = FrameKind::Audio;
    Receive(frame);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(connection.IsChannelFree());
    EXPECT_EQ(host.talkerRestarts, 0);
}

// Five calls give three events. The channel starts free, so the first call changes nothing; 12
// takes it; the repeat is swallowed; the forced call reports 13 although the channel is already
// taken; the last call frees it and reports the end with -1.
TEST_F(PushReceiveTest, SwitchTalkEnableReportsOnlyChangesUnlessForced)
{
    connection.SwitchTalkEnable(true, false, 0);
    connection.SwitchTalkEnable(false, false, 12);
    connection.SwitchTalkEnable(false, false, 12);
    connection.SwitchTalkEnable(false, true, 13);
    connection.SwitchTalkEnable(true, false, 0);
    EXPECT_EQ(Events(),
              (std::vector<Event>{
                  {PushEvent::TalkBegan, 12, 0}, {PushEvent::TalkBegan, 13, 0}, {PushEvent::TalkEnded, -1, 0}}));
}

TEST_F(PushReceiveTest, WritesWhileNotOpenAreDroppedWithoutAReport)
{
    tTransmissionData frame;
    PushFrame::Control(frame, kMe, ControlCode::KeepAlive);
    connection.Write(frame);
    EXPECT_TRUE(host.responses.empty());
    EXPECT_EQ(host.dataRunning, 0);
    // Closing a link that was never opened still reports the closing to the host, whereas the
    // dropped write before it left no response at all.
    connection.Close();
    EXPECT_EQ(host.responses, (std::vector<std::pair<int, int>>{{Response::PushLinkClosed, -1}}));
}

// The whole link against vokeri-standin on 127.0.0.1, the test driving the main context
// on which the sockets run.
#include <glib.h>

#include <functional>

#include "Checksum.h"
#include "StandIn.h"

namespace
{

// Gives each test its own main context, made the default of this thread so that the sockets opened
// here attach to it. Nothing on those sockets moves unless the test iterates the context, which
// RunUntil does.
class PushLinkTest : public ::testing::Test
{
protected:
    PushLinkTest() : context(g_main_context_new()) { g_main_context_push_thread_default(context); }
    ~PushLinkTest() override
    {
        // The links go first, while the context still exists. The loop then dispatches what their
        // closing left pending, without blocking, until nothing is ready; only then is the context
        // popped and released.
        links.clear();
        while (g_main_context_iteration(context, FALSE))
        {
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // One client: its host, its connection and what it has received. Unlike Events() above, the
    // list keeps growing, and a test that wants to look at one phase alone has to clear it first.
    struct Link
    {
        RecordingPushHost host;
        PushServerConnection connection{host};
        std::vector<Event> events; // everything taken from the ring so far
        uint32_t userId = 0;

        void Drain()
        {
            ClientMessages::tMessage message;
            while (connection.GetMessages()->Get(message))
                events.push_back(
                    {message.code, message.value, message.code >= 14 && message.code <= 15 ? message.extra : 0});
        }
        // True for any match since the list was last cleared. Waiting for a second event of the
        // same code needs a count or a clear, or the wait ends at once.
        bool Saw(int code) const
        {
            for (const Event& e : events)
                if (e.code == code)
                    return true;
            return false;
        }
    };

    // Drains the rings of all links before asking the condition, so the condition sees what the
    // last iteration brought. Returns false after ten seconds, which callers turn into a test
    // failure.
    bool RunUntil(const std::function<bool()>& condition)
    {
        const gint64 giveUp = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        for (;;)
        {
            for (auto& link : links)
                link->Drain();
            if (condition())
                return true;
            if (g_get_monotonic_time() > giveUp)
                return false;
            // Does not block when no source is ready, so the condition and the time limit are
            // looked at again even on a silent link. The short sleep keeps the loop from using a
            // whole processor.
            g_main_context_iteration(context, FALSE);
            g_usleep(200);
        }
    }

    // Joins the channel on the web side, opens the link and logs in on push.
    Link* Open(const std::string& name, const std::string& password, int channel)
    {
        StandIn::Member member;
        Text passwordText;
        // The join takes the password in its CrcText form, not as typed.
        Checksum::CrcText(Text(password), passwordText);
        if (!standIn.Join(name, passwordText, channel, member))
            return nullptr;
        // Each link has its own allocation, so pointers handed out earlier stay valid when the
        // vector grows: opening bob does not move alice, nor the host her connection refers to.
        links.push_back(std::make_unique<Link>());
        Link* link = links.back().get();
        link->userId = static_cast<uint32_t>(member.userId);
        link->host.user.SetUserID(member.userId);
        link->host.user.SetSocketOptions(3);
        link->host.SetChannel(channel, "127.0.0.1", standIn.PushPort());
        link->connection.Open();
        // The log-in has to wait for the opening, because a write on a link that is not open is
        // dropped without a report.
        if (!RunUntil([link] { return link->Saw(PushEvent::Opened); }))
            return nullptr;
        tTransmissionData frame;
        PushFrame::PushLogIn(frame, link->userId, member.sessionId.c_str());
        link->connection.Write(frame);
        // Returns once the log-in is written, without waiting for the server to act on it. Tests
        // that depend on it send a keep-alive and wait for the answer.
        return link;
    }

    void Send(Link* link, uint8_t code)
    {
        tTransmissionData frame;
        PushFrame::Control(frame, link->userId, code);
        link->connection.Write(frame);
    }

    void SendVoice(Link* link, uint32_t sequence)
    {
        AudioBuffer in;
        std::vector<float> samples(2000, 0.5f);
        in.Put(samples.data(), static_cast<unsigned>(samples.size()));
        tTransmissionData frame{};
        ASSERT_TRUE(link->host.codec->Encode(&in, &frame));
        frame.sender = link->userId;
        frame.kind = FrameKind::Audio;
        frame.sequence = sequence;
        link->connection.Write(frame);
    }

    GMainContext* context;
    StandIn standIn;
    std::vector<std::unique_ptr<Link>> links;
};

} // namespace

TEST_F(PushLinkTest, TwoUsersMeetTalkAndKeepTheLinkAlive)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    Link* alice = Open("alice", "wonderland", 1234);
    ASSERT_NE(alice, nullptr);
    // The answer follows the log-in on the same link, so alice is known to the server before bob
    // joins and she can be told of his arrival.
    Send(alice, ControlCode::KeepAlive);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::KeepAliveAnswer); }));
    Link* bob = Open("bob", "builder", 1234);
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::UserEntered); }));
    EXPECT_EQ(alice->events.back().value, static_cast<int>(bob->userId));

    for (uint32_t sequence = 0; sequence < 3; ++sequence)
        SendVoice(alice, sequence);
    Send(alice, ControlCode::EndOfTalk);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::TalkAcknowledged) && bob->Saw(PushEvent::TalkEnded); }));
    // The complete list for bob: three voice frames make a single TalkBegan, and the three
    // restarts below show that all of them arrived.
    const std::vector<Event> heard = {{PushEvent::Opened, -1, 0},
                                      {PushEvent::TalkBegan, static_cast<int>(alice->userId), 0},
                                      {PushEvent::TalkEnded, -1, 0}};
    EXPECT_EQ(bob->events, heard);
    EXPECT_EQ(bob->host.talkingId, static_cast<int>(alice->userId)) << "until an engine takes the end";
    EXPECT_EQ(bob->host.talkerRestarts, 3);
    EXPECT_GT(bob->host.streamOut.GetAbsWritten(), 0);
    EXPECT_EQ(bob->connection.GetBadFrames(), 0u);
    EXPECT_FALSE(alice->Saw(PushEvent::TalkBegan)); // nothing of her own talk came back

    bob->connection.Close();
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::UserLeft); }));
}

TEST_F(PushLinkTest, TheLinkSurvivesSplitAndCorruptFramesAndReportsACloseMidFrame)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    Link* alice = Open("alice", "wonderland", 1000);
    ASSERT_NE(alice, nullptr);

    ASSERT_TRUE(standIn.PushFault("split"));
    // Three answers are counted because Saw would already be satisfied by the first, and a frame
    // lost in the splitting would go unnoticed.
    for (int i = 0; i < 3; ++i)
        Send(alice, ControlCode::KeepAlive);
    ASSERT_TRUE(RunUntil([&] {
        int answers = 0;
        for (const Event& e : alice->events)
            answers += e.code == PushEvent::KeepAliveAnswer;
        return answers == 3;
    })) << ::testing::PrintToString(alice->events);
    ASSERT_TRUE(standIn.PushFault("clear"));

    // Emptied so that positions 0 and 1 below belong to this phase and not to the answers before.
    alice->events.clear();
    ASSERT_TRUE(standIn.PushFault("corrupt"));
    // Two requests, because the first answer arrives damaged and yields LinkError. The second must
    // come through as a normal answer, which shows that one bad frame does not throw the reader
    // out of step.
    Send(alice, ControlCode::KeepAlive);
    Send(alice, ControlCode::KeepAlive);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::KeepAliveAnswer); }));
    ASSERT_GE(alice->events.size(), 2u); // alice has messages waiting: the answers carry the flag
    EXPECT_EQ(alice->events[0], (Event{PushEvent::LinkError, -1, 0}));
    EXPECT_EQ(alice->events[1], (Event{PushEvent::KeepAliveAnswer, -1, 0}));
    EXPECT_EQ(alice->connection.GetBadFrames(), 1u);

    alice->events.clear();
    ASSERT_TRUE(standIn.PushFault("closemidframe"));
    Send(alice, ControlCode::KeepAlive);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::ClosedByServer); }));
    // The part of a frame received before the close is discarded silently: the closing is the only
    // event, with no LinkError beside it.
    EXPECT_EQ(alice->events, (std::vector<Event>{{PushEvent::ClosedByServer, -1, 0}}));
    EXPECT_FALSE(alice->connection.IsOpen());
    EXPECT_EQ(alice->host.ResponsesWithCode(Response::PushLinkClosed), 1);
}

TEST_F(PushLinkTest, AStalledServerMakesWritesFailInsteadOfHanging)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    Link* alice = Open("alice", "wonderland", 1000);
    ASSERT_NE(alice, nullptr);
    Send(alice, ControlCode::KeepAlive);
    ASSERT_TRUE(RunUntil([&] { return alice->Saw(PushEvent::KeepAliveAnswer); }));
    ASSERT_TRUE(standIn.PushFault("stall"));
    tTransmissionData frame;
    const char position[] = "45.1N 9.2E";
    // Writes until the host is told of the first failure. The context is not iterated in here, so
    // the loop gets on only if Write returns even when the server no longer takes data.
    for (int sent = 0; alice->host.ResponsesWithCode(Response::PushLinkError) == 0; ++sent)
    {
        // Ends the test with a failure if no write ever reports an error, where the loop would
        // otherwise run forever.
        ASSERT_LT(sent, 10000000);
        // The size minus one leaves out the terminating zero, so 10 of the 11 bytes are sent.
        PushFrame::Position(frame, alice->userId, position, sizeof position - 1);
        alice->connection.Write(frame);
    }
    EXPECT_TRUE(alice->connection.IsOpen());
    ASSERT_TRUE(standIn.PushFault("clear"));
}

TEST_F(PushLinkTest, ARefusedPortFailsToOpenAndClosesTheLink)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    // The link is set up by hand because Open() waits for the Opened event and would give up with
    // a null pointer here.
    links.push_back(std::make_unique<Link>());
    Link* link = links.back().get();
    link->host.SetChannel(1000, "127.0.0.1", 1);
    link->connection.Open();
    ASSERT_TRUE(RunUntil([link] { return !link->events.empty(); }));
    EXPECT_EQ(link->events, (std::vector<Event>{{PushEvent::OpenFailed, -1, 0}}));
    EXPECT_EQ(link->host.ResponsesWithCode(Response::PushLinkClosed), 1);
    EXPECT_FALSE(link->connection.IsOpen());
}
