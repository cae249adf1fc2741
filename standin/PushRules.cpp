/*
 * Decides for each received block whether its connection may stay and which frames go out; these
 * are appended to the caller's list, and nothing is sent here. A connection starts as a peer that
 * is not logged in, its first frame has to log it in, and later frames go to the audio or control
 * rules, many of them ending in a relay to the rest of the channel. The peers and the talker of
 * each channel are the state kept between calls. The world is locked for short lookups and
 * released before a frame is built.
 */
#include "PushRules.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "LittleEndian.h"

namespace ControlCode = Vokeri::ControlCode;
namespace FrameKind = Vokeri::FrameKind;
using Vokeri::PushFrame;
using Vokeri::tTransmissionData;

namespace
{

const uint32_t kServer = 0; // sender id of the frames the server makes

} // namespace

void PushRules::Connected(int connection)
{
    peers[connection] = Peer();
}

int PushRules::UserOf(int connection) const
{
    auto found = peers.find(connection);
    return found != peers.end() && found->second.loggedIn ? found->second.userId : 0;
}

bool PushRules::Received(int connection, const uint8_t* wire, bool answerKeepAlives, std::vector<Outgoing>& out)
{
    auto found = peers.find(connection);
    tTransmissionData frame;
    if (found == peers.end() || !PushFrame::FromWire(wire, frame))
        return false;
    Peer& peer = found->second;
    // Tested before the sender: until log-in the peer's user id is 0, which a frame with sender 0
    // would match.
    if (!peer.loggedIn)
        return LogIn(connection, peer, frame, out);
    if (frame.sender != static_cast<uint32_t>(peer.userId))
        return false;
    if (frame.kind == FrameKind::Audio)
        Audio(connection, peer, frame, out);
    else if (frame.kind == FrameKind::Control)
        Control(connection, peer, frame, answerKeepAlives, out);
    // A frame of another kind, or one the rules ignore, does not cost the connection.
    return true;
}

bool PushRules::LogIn(int connection, Peer& peer, const tTransmissionData& frame, std::vector<Outgoing>& out)
{
    // The payload is the code, the session id field and one more byte: 1 + 13 + 1 = 15.
    if (PushFrame::CodeOf(frame) != ControlCode::PushLogIn || frame.length != 1 + PushFrame::kSessionIdBytes + 1)
        return false;
    // strnlen stops at the end of the field, so an id that fills it needs no terminator.
    const std::string prefix(reinterpret_cast<const char*>(frame.payload + 1),
                             strnlen(reinterpret_cast<const char*>(frame.payload + 1), PushFrame::kSessionIdBytes));
    {
        // Held while match points into the world's sessions, and released before UserListChange,
        // which takes the same lock.
        std::lock_guard<std::mutex> lock(world.mutex);
        const Session* match = nullptr;
        // A prefix that fills the field matches a longer id beginning with it; a shorter one must
        // be the whole id, and an empty one matches nothing.
        for (const auto& entry : world.sessions)
            if (!prefix.empty() && entry.first.compare(0, prefix.size(), prefix) == 0 &&
                (prefix.size() == PushFrame::kSessionIdBytes || entry.first == prefix))
                match = &entry.second;
        if (!match || match->channel == 0 || static_cast<uint32_t>(match->userId) != frame.sender)
            return false;
        peer.userId = match->userId;
        peer.channel = match->channel;
    }
    peer.loggedIn = true;
    UserListChange(connection, peer, ControlCode::UsersEntered, out);
    return true;
}

// The first voice frame on a free channel makes its sender the talker and earns him the
// acknowledgement; the talker's frames go to the others; anybody else's are dropped.
void PushRules::Audio(int connection, const Peer& peer, const tTransmissionData& frame, std::vector<Outgoing>& out)
{
    auto talker = talkers.find(peer.channel);
    if (talker == talkers.end())
    {
        // The frame that claims the channel also falls through to the relay, so the others get the
        // talk from its first frame.
        talkers[peer.channel] = connection;
        Outgoing ack{connection, {}};
        PushFrame::Control(ack.frame, kServer, ControlCode::TalkAcknowledged);
        out.push_back(ack);
    }
    else if (talker->second != connection)
        return;
    Relay(connection, peer, frame, out);
}

void PushRules::Control(int connection, const Peer& peer, const tTransmissionData& frame, bool answerKeepAlives,
                        std::vector<Outgoing>& out)
{
    switch (PushFrame::CodeOf(frame))
    {
    case ControlCode::EndOfTalk:
        return EndOfTalk(connection, peer, frame, out);
    case ControlCode::KeepAlive:
        if (answerKeepAlives)
            AnswerKeepAlive(connection, peer, out);
        return;
    // These go to the others on the channel unchanged, with the sender's own id.
    case ControlCode::Smiley:
    case ControlCode::UsersChanged:
    case ControlCode::Rejoin:
    case ControlCode::Position:
    case ControlCode::PhotoChanged:
    case ControlCode::TalkYield:
        return Relay(connection, peer, frame, out);
    case ControlCode::MessageNotify:
        return Notify(peer, frame, out);
    // Other codes, a second log-in among them, are ignored and the connection stays.
    default:
        return;
    }
}

// Only the talker ends a talk; an end from anybody else would free a busy channel.
void PushRules::EndOfTalk(int connection, const Peer& peer, const tTransmissionData& frame, std::vector<Outgoing>& out)
{
    auto talker = talkers.find(peer.channel);
    if (talker == talkers.end() || talker->second != connection)
        return;
    // Frees the channel: the next voice frame on it, from whichever peer, makes a new talker.
    talkers.erase(talker);
    Relay(connection, peer, frame, out);
}

void PushRules::AnswerKeepAlive(int connection, const Peer& peer, std::vector<Outgoing>& out)
{
    Outgoing answer{connection, {}};
    // The answer carries an extra byte of 1 when a message or notice waits for the user, and the
    // code alone otherwise.
    const uint8_t waiting = 1;
    if (MessagesWaitFor(peer.userId))
        PushFrame::Control(answer.frame, kServer, ControlCode::KeepAlive, &waiting, 1);
    else
        PushFrame::Control(answer.frame, kServer, ControlCode::KeepAlive);
    out.push_back(answer);
}

bool PushRules::MessagesWaitFor(int userId)
{
    std::lock_guard<std::mutex> lock(world.mutex);
    return std::any_of(world.messages.begin(), world.messages.end(),
                       [userId](const UserMessage& m) { return m.recipient == userId; }) ||
           std::any_of(world.notices.begin(), world.notices.end(),
                       [userId](const ServiceNotice& n) { return n.recipient == userId; });
}

// "A message waits for you" to the recipient's connections on the sender's channel.
void PushRules::Notify(const Peer& peer, const tTransmissionData& frame, std::vector<Outgoing>& out)
{
    // One code byte and a four-byte recipient id make 5; a frame of another length is ignored.
    if (frame.length != 5)
        return;
    const uint32_t recipient = Vokeri::LittleEndian::Read32(frame.payload + 1);
    // The loop goes on after a match, since a user may have several connections. The sender is not
    // left out, so naming himself brings him the notice.
    for (const auto& entry : peers)
    {
        const Peer& other = entry.second;
        if (!other.loggedIn || other.channel != peer.channel || static_cast<uint32_t>(other.userId) != recipient)
            continue;
        Outgoing notice{entry.first, {}};
        PushFrame::Control(notice.frame, kServer, ControlCode::MessageNotify);
        out.push_back(notice);
    }
}

void PushRules::UserListChange(int connection, const Peer& peer, uint8_t code, std::vector<Outgoing>& out)
{
    Vokeri::tControlDataUserListNode node;
    node.code = code;
    node.ids[0] = static_cast<uint32_t>(peer.userId);
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        // The stamp is copied under the lock because the account belongs to the world; without an
        // account the node keeps its initial stamp.
        if (const Account* account = world.FindAccount(peer.userId))
            node.stamps[0] = static_cast<uint32_t>(account->detailsStamp);
    }
    tTransmissionData frame;
    PushFrame::UserList(frame, kServer, node);
    Relay(connection, peer, frame, out);
}

void PushRules::Relay(int connection, const Peer& peer, const tTransmissionData& frame, std::vector<Outgoing>& out)
{
    // The connection number serves just to leave out the sender, so it may already be gone from
    // the peers, as when Disconnected relays.
    for (const auto& entry : peers)
        if (entry.first != connection && entry.second.loggedIn && entry.second.channel == peer.channel)
            out.push_back(Outgoing{entry.first, frame});
}

void PushRules::Disconnected(int connection, std::vector<Outgoing>& out)
{
    auto found = peers.find(connection);
    if (found == peers.end())
        return;
    // Copied because the relays below need the user and channel after the erase.
    const Peer peer = found->second;
    peers.erase(found);
    // A peer that did not log in was not announced, so nobody is told that it left.
    if (!peer.loggedIn)
        return;
    auto talker = talkers.find(peer.channel);
    if (talker != talkers.end() && talker->second == connection)
    {
        // Without this the channel would stay with a dead connection, and everybody else's voice
        // frames would be dropped.
        talkers.erase(talker);
        tTransmissionData end;
        // Made in the user's name, like the end he would have sent himself, and queued before the
        // news that he left.
        PushFrame::Control(end, static_cast<uint32_t>(peer.userId), ControlCode::EndOfTalk);
        Relay(connection, peer, end, out);
    }
    UserListChange(connection, peer, ControlCode::UsersLeft, out);
}
