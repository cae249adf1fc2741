// The stand-in's push rules, served in-process on 127.0.0.1 to plain blocking clients.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PushServer.h"
#include "WorldFile.h"

using namespace Vokeri;

namespace
{

// One push client: whole frames out and in, reads give up after 10 s.
class Client
{
public:
    // A failed connect is only recorded in `connected`, because gtest's ASSERT macros cannot be
    // used in a constructor.
    explicit Client(int port)
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval limit{10, 0};
        // Without this limit a frame that never comes would hang the test instead of failing it.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing the socket is how a test makes a user leave: resetting the client is enough for the
    // others to be told.
    ~Client() { close(fd); }

    void Send(tTransmissionData frame)
    {
        uint8_t wire[PushFrame::kSize];
        PushFrame::ToWire(frame, wire);
        SendBytes(wire, sizeof wire);
    }
    // Sends bytes as they are, so a test can also put something on the wire that is no valid
    // frame.
    void SendBytes(const uint8_t* bytes, size_t length)
    {
        // MSG_NOSIGNAL turns a send on a connection the server has closed into an error return;
        // the default SIGPIPE would kill the whole test program.
        ASSERT_EQ(send(fd, bytes, length, MSG_NOSIGNAL), ssize_t(length));
    }
    void SendControl(uint32_t sender, uint8_t code, std::vector<uint8_t> arguments = {})
    {
        tTransmissionData frame;
        PushFrame::Control(frame, sender, code, arguments.data(), static_cast<int>(arguments.size()));
        Send(frame);
    }
    void SendVoice(uint32_t sender, uint32_t sequence)
    {
        // Zeroed first, so the 33 bytes of voice are all zero.
        tTransmissionData frame{};
        frame.sender = sender;
        frame.kind = FrameKind::Audio;
        frame.sequence = sequence;
        frame.length = 33;
        Send(frame);
    }
    // Up to `length` bytes, fewer when the server closes; false on time-out.
    bool ReadBytes(uint8_t* bytes, size_t length, size_t& got)
    {
        got = 0;
        while (got < length)
        {
            // TCP keeps no frame borders, so one recv may bring only part of a frame; the loop
            // goes on until the length is reached or the stream ends.
            const ssize_t n = recv(fd, bytes + got, length - got, 0);
            // A close counts as success with a short `got`, which lets a test measure how much of
            // a frame arrived before the end.
            if (n == 0)
                return true;
            if (n < 0)
                return false;
            got += static_cast<size_t>(n);
        }
        return true;
    }
    // The next frame; false when none came whole or its check is wrong.
    bool Receive(tTransmissionData& frame)
    {
        uint8_t wire[PushFrame::kSize];
        size_t got = 0;
        // The size check is needed because ReadBytes also returns true when the server closes
        // early.
        return ReadBytes(wire, sizeof wire, got) && got == sizeof wire && PushFrame::FromWire(wire, frame);
    }
    // Returns 0 when no valid frame came, so a time-out, a close and a wrong check all show up as
    // a code mismatch in the caller.
    uint8_t ReceiveCode()
    {
        tTransmissionData frame;
        return Receive(frame) ? frame.payload[0] : 0;
    }
    // True when the server closed the connection (after anything still in flight).
    bool Ended()
    {
        uint8_t bytes[256];
        for (;;)
        {
            const ssize_t n = recv(fd, bytes, sizeof bytes, 0);
            // 0 is an orderly close. ECONNRESET counts too, since a server that closes with unread
            // bytes waiting may reset the connection. A time-out gives another errno and so false.
            if (n <= 0)
                return n == 0 || errno == ECONNRESET;
        }
    }

    int fd = -1;
    bool connected = false;
};

// Runs a real PushServer over a freshly loaded world for each test. A test first puts sessions on
// channels directly in the world, then connects clients that log in with those sessions, and reads
// what the server sends them.
class PushServerTest : public ::testing::Test
{
protected:
    PushServerTest()
    {
        WorldFile::LoadDefault(world);
        // Port 0 lets the system pick a free one; Bind returns it, and it must be known before a
        // client connects.
        port = server.Bind(0);
        server.Start();
    }

    struct Member
    {
        int userId;
        std::string sessionId;
    };

    // A session of the named account on the channel, as a web join leaves it.
    Member Joined(const std::string& name, int channel)
    {
        // The server's threads use the world too, so it is changed only under its mutex. Copies of
        // the ids are returned, so the caller keeps no reference into the world after the lock is
        // gone.
        std::lock_guard<std::mutex> lock(world.mutex);
        const int id = world.FindAccountByName(name)->id;
        Session& session = world.OpenSession(id);
        world.MoveTo(session, *world.ChannelForJoin(channel));
        return {id, session.id};
    }

    // A client logged in on push; the others on the channel have seen it enter.
    std::unique_ptr<Client> LoggedIn(const Member& member)
    {
        auto client = std::make_unique<Client>(port);
        tTransmissionData frame;
        PushFrame::PushLogIn(frame, static_cast<uint32_t>(member.userId), member.sessionId.c_str());
        // No answer is awaited here. A test that needs the log-in to have taken effect reads the
        // answer to a keep-alive, or the UsersEntered that another client gets.
        client->Send(frame);
        return client;
    }

    World world;
    PushFaults faults;
    // Built on the world and the faults above, which tests go on changing while it runs; declared
    // after them, it is destroyed before them.
    PushServer server{world, faults};
    int port = -1;
};

} // namespace

TEST_F(PushServerTest, LogInNeedsAJoinedSessionOfTheSender)
{
    ASSERT_GT(port, 0);
    const Member alice = Joined("alice", 1000);
    Member notJoined;
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        const int bob = world.FindAccountByName("bob")->id;
        // Opened but never moved to a channel, unlike a session from Joined.
        notJoined = {bob, world.OpenSession(bob).id};
    }
    struct Case
    {
        const char* name;
        uint32_t sender;
        std::string session;
        bool keepAliveFirst;
    };
    // Each case breaks one condition. The second sends alice's valid session under a user id one
    // too high; in the last the log-in itself is right, but another frame came before it.
    const Case cases[] = {
        {"unknown session", static_cast<uint32_t>(alice.userId), "0000000000000", false},
        {"another user's session", static_cast<uint32_t>(alice.userId) + 1, alice.sessionId, false},
        {"session on no channel", static_cast<uint32_t>(notJoined.userId), notJoined.sessionId, false},
        {"a frame before the log-in", static_cast<uint32_t>(alice.userId), alice.sessionId, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Client client(port);
        ASSERT_TRUE(client.connected);
        if (c.keepAliveFirst)
            client.SendControl(c.sender, ControlCode::KeepAlive);
        tTransmissionData frame;
        PushFrame::PushLogIn(frame, c.sender, c.session.c_str());
        client.Send(frame);
        EXPECT_TRUE(client.Ended());
    }
    // The refused attempts have not used up alice's session: the same one still logs in.
    auto client = LoggedIn(alice);
    client->SendControl(static_cast<uint32_t>(alice.userId), ControlCode::KeepAlive);
    EXPECT_EQ(client->ReceiveCode(), ControlCode::KeepAlive);
}

TEST_F(PushServerTest, UsersEnteringAndLeavingAreAnnouncedToTheOthers)
{
    const Member alice = Joined("alice", 1234);
    const Member bob = Joined("bob", 1234);
    auto a = LoggedIn(alice);
    // The answer proves that the server has finished alice's log-in. If bob connected before that,
    // he might be in first and alice would get no notice of him.
    a->SendControl(static_cast<uint32_t>(alice.userId), ControlCode::KeepAlive);
    ASSERT_EQ(a->ReceiveCode(), ControlCode::KeepAlive); // alice is in
    auto b = LoggedIn(bob);

    tTransmissionData frame;
    ASSERT_TRUE(a->Receive(frame));
    tControlDataUserListNode node;
    ASSERT_TRUE(PushFrame::ReadUserList(frame, node));
    EXPECT_EQ(node.code, ControlCode::UsersEntered);
    EXPECT_EQ(node.ids[0], static_cast<uint32_t>(bob.userId));
    EXPECT_EQ(node.stamps[0], static_cast<uint32_t>(world.FindAccount(bob.userId)->detailsStamp));
    // A zero id follows the last user listed, so bob is the only one announced.
    EXPECT_EQ(node.ids[1], 0u);

    // Destroys the client, which closes its socket without any farewell frame.
    b.reset();
    ASSERT_TRUE(a->Receive(frame));
    ASSERT_TRUE(PushFrame::ReadUserList(frame, node));
    EXPECT_EQ(node.code, ControlCode::UsersLeft);
    EXPECT_EQ(node.ids[0], static_cast<uint32_t>(bob.userId));
}

TEST_F(PushServerTest, TheFirstTalkerIsAcknowledgedAndRelayedToTheOthersOnly)
{
    const Member alice = Joined("alice", 4242);
    const Member bob = Joined("bob", 4242);
    const Member carol = Joined("carol", 4242);
    // A second session of carol's account on another channel: what a client hears must depend on
    // the channel of its session, not on the user.
    const Member elsewhere = Joined("carol", 1000);
    auto a = LoggedIn(alice);
    auto b = LoggedIn(bob);
    auto c = LoggedIn(carol);
    auto far = LoggedIn(elsewhere);
    // Each sees the later ones enter.
    ASSERT_EQ(a->ReceiveCode(), ControlCode::UsersEntered);
    // Alice reads two notices, for bob and carol, and bob one, for carol. They must be taken off
    // the streams here, or the reads below would find them first.
    ASSERT_EQ(a->ReceiveCode(), ControlCode::UsersEntered);
    ASSERT_EQ(b->ReceiveCode(), ControlCode::UsersEntered);

    const uint32_t talker = static_cast<uint32_t>(alice.userId);
    a->SendVoice(talker, 0);
    b->SendVoice(static_cast<uint32_t>(bob.userId), 0);                        // the channel is busy: dropped
    b->SendControl(static_cast<uint32_t>(bob.userId), ControlCode::EndOfTalk); // not his talk: dropped
    a->SendVoice(talker, 1);
    a->SendControl(talker, ControlCode::EndOfTalk);
    // Only the acknowledgement is read. If her own voice came back to her, it would turn up below
    // where bob's frame is expected.
    EXPECT_EQ(a->ReceiveCode(), ControlCode::TalkAcknowledged);
    // Frames must arrive in the order sent: voice 0, voice 1, end of talk, all from alice. If
    // bob's dropped frames had been relayed, carol would find them among these and the sender or
    // sequence checks would fail.
    for (Client* listener : {b.get(), c.get()})
    {
        tTransmissionData frame;
        for (uint32_t sequence : {0u, 1u})
        {
            ASSERT_TRUE(listener->Receive(frame));
            EXPECT_EQ(frame.kind, FrameKind::Audio);
            EXPECT_EQ(uint32_t(frame.sender), talker);
            EXPECT_EQ(uint32_t(frame.sequence), sequence);
        }
        ASSERT_TRUE(listener->Receive(frame));
        EXPECT_EQ(PushFrame::CodeOf(frame), ControlCode::EndOfTalk);
        EXPECT_EQ(uint32_t(frame.sender), talker);
    }
    // Free again: bob's talk is acknowledged to him alone.
    b->SendVoice(static_cast<uint32_t>(bob.userId), 0);
    EXPECT_EQ(b->ReceiveCode(), ControlCode::TalkAcknowledged);
    tTransmissionData frame;
    ASSERT_TRUE(a->Receive(frame));
    EXPECT_EQ(uint32_t(frame.sender), static_cast<uint32_t>(bob.userId));
    // Nothing reached the other channel: its first frame is the answer to its own keep-alive.
    far->SendControl(static_cast<uint32_t>(elsewhere.userId), ControlCode::KeepAlive);
    EXPECT_EQ(far->ReceiveCode(), ControlCode::KeepAlive);
}

TEST_F(PushServerTest, NoticesAreRelayedToTheOthersAndMessageNotifiesToTheRecipient)
{
    const Member alice = Joined("alice", 1000);
    const Member bob = Joined("bob", 1000);
    const Member carol = Joined("carol", 1000);
    auto a = LoggedIn(alice);
    auto b = LoggedIn(bob);
    auto c = LoggedIn(carol);
    ASSERT_EQ(a->ReceiveCode(), ControlCode::UsersEntered);
    ASSERT_EQ(a->ReceiveCode(), ControlCode::UsersEntered);
    ASSERT_EQ(b->ReceiveCode(), ControlCode::UsersEntered);
    const uint32_t sender = static_cast<uint32_t>(alice.userId);
    const uint8_t relayed[] = {ControlCode::Smiley,   ControlCode::UsersChanged, ControlCode::Rejoin,
                               ControlCode::Position, ControlCode::PhotoChanged, ControlCode::TalkYield};
    for (uint8_t code : relayed)
        a->SendControl(sender, code, {3});
    // The recipient's id fills four bytes, lowest first; written this way it holds ids up to 255.
    a->SendControl(sender, ControlCode::MessageNotify, {uint8_t(carol.userId), 0, 0, 0});
    for (uint8_t code : relayed)
    {
        SCOPED_TRACE(int(code));
        for (Client* other : {b.get(), c.get()})
        {
            // The argument byte 3 must come through unchanged along with the code and the sender.
            tTransmissionData frame;
            ASSERT_TRUE(other->Receive(frame));
            EXPECT_EQ(PushFrame::CodeOf(frame), code);
            EXPECT_EQ(uint32_t(frame.sender), sender);
            EXPECT_EQ(frame.payload[1], 3);
        }
    }
    // Sent after the notices, so it is the next frame on carol's stream once they have all been
    // read.
    EXPECT_EQ(c->ReceiveCode(), ControlCode::MessageNotify);
    // Alice got none of it back; bob no notify: their next frames answer their keep-alives.
    a->SendControl(sender, ControlCode::KeepAlive);
    b->SendControl(static_cast<uint32_t>(bob.userId), ControlCode::KeepAlive);
    EXPECT_EQ(a->ReceiveCode(), ControlCode::KeepAlive);
    EXPECT_EQ(b->ReceiveCode(), ControlCode::KeepAlive);
}

TEST_F(PushServerTest, KeepAliveAnswersSayWhetherMessagesWait)
{
    const Member alice = Joined("alice", 1000);
    {
        // Emptied so that the first answer is surely the one for no waiting messages, whatever the
        // default world holds.
        std::lock_guard<std::mutex> lock(world.mutex);
        world.messages.clear();
        world.notices.clear();
    }
    auto a = LoggedIn(alice);
    const uint32_t me = static_cast<uint32_t>(alice.userId);
    a->SendControl(me, ControlCode::KeepAlive);
    tTransmissionData frame;
    ASSERT_TRUE(a->Receive(frame));
    // With nothing waiting the answer is the code alone. A waiting message adds a second byte,
    // making the length 2.
    EXPECT_EQ(frame.length, 1);
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        UserMessage message;
        message.recipient = alice.userId;
        world.messages.push_back(message);
    }
    a->SendControl(me, ControlCode::KeepAlive);
    ASSERT_TRUE(a->Receive(frame));
    EXPECT_EQ(PushFrame::CodeOf(frame), ControlCode::KeepAlive);
    EXPECT_EQ(frame.length, 2);
    EXPECT_EQ(frame.payload[1], 1);
}

TEST_F(PushServerTest, GarbageOrASpoofedSenderEndsTheConnection)
{
    const Member alice = Joined("alice", 1000);
    const Member bob = Joined("bob", 1000);
    auto a = LoggedIn(alice);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "bad check word" : "spoofed sender");
        auto b = LoggedIn(bob);
        // Waiting for the notice makes sure bob is logged in; otherwise the connection might end
        // over the log-in and not over what he sends next.
        ASSERT_EQ(a->ReceiveCode(), ControlCode::UsersEntered);
        if (round == 0)
        {
            uint8_t garbage[PushFrame::kSize];
            std::memset(garbage, 0x5A, sizeof garbage);
            b->SendBytes(garbage, sizeof garbage);
        }
        else
            b->SendControl(static_cast<uint32_t>(alice.userId), ControlCode::Smiley, {1});
        EXPECT_TRUE(b->Ended());
        // The others are told of a connection the server ends just as of one the user closes.
        // Bob's session stays usable, so the second round logs in with it again.
        EXPECT_EQ(a->ReceiveCode(), ControlCode::UsersLeft);
    }
}

TEST_F(PushServerTest, FaultsArePlayedOnRequest)
{
    const Member alice = Joined("alice", 1000);
    auto a = LoggedIn(alice);
    const uint32_t me = static_cast<uint32_t>(alice.userId);

    // Set straight on the object the server uses, so it applies to the next answer with no request
    // over the wire.
    faults.Set(PushFaults::Fault::Split);
    a->SendControl(me, ControlCode::KeepAlive);
    EXPECT_EQ(a->ReceiveCode(), ControlCode::KeepAlive); // whole again on arrival
    faults.ClearAll();

    faults.Set(PushFaults::Fault::Corrupt);
    a->SendControl(me, ControlCode::KeepAlive);
    // Both are sent up front. The damaged answer still has its full length, so the second read
    // starts on a frame border.
    a->SendControl(me, ControlCode::KeepAlive);
    tTransmissionData frame;
    EXPECT_FALSE(a->Receive(frame));                     // the first answer's check is wrong
    EXPECT_EQ(a->ReceiveCode(), ControlCode::KeepAlive); // only once

    // An unanswered keep-alive: the talk acknowledgement that follows comes first.
    faults.Set(PushFaults::Fault::NoKeepAlive);
    a->SendControl(me, ControlCode::KeepAlive);
    a->SendVoice(me, 0);
    EXPECT_EQ(a->ReceiveCode(), ControlCode::TalkAcknowledged);
    faults.ClearAll();

    faults.Set(PushFaults::Fault::CloseMidFrame);
    a->SendControl(me, ControlCode::KeepAlive);
    uint8_t bytes[PushFrame::kSize];
    size_t got = 0;
    // True because the close ends the read before the time-out; `got` then holds the part that was
    // sent.
    ASSERT_TRUE(a->ReadBytes(bytes, sizeof bytes, got));
    EXPECT_EQ(got, 20u);
    EXPECT_TRUE(a->Ended());
}
