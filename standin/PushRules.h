#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "PushFrame.h"
#include "World.h"

// The push server's rules, apart from its sockets: who is logged in on which channel,
// who talks, and which frames go to whom. Connections are known by a number the server
// gives them. Used on the push server's thread only; it takes the world's lock itself
// for what it reads there (sessions, accounts, waiting messages).
//
// Log-in: the first frame of a connection must be the push log-in (code 5) naming an
// open session by the first 13 characters of its id, sent by that session's user, whose
// session has joined a channel. Every later frame must come from that user. A frame
// that breaks these rules, or has a wrong check word, ends the connection.
class PushRules
{
public:
    struct Outgoing
    {
        int connection;
        Vokeri::tTransmissionData frame;
    };

    explicit PushRules(World& world) : world(world) {}

    void Connected(int connection);
    // Handles one 47-byte block; false when the connection must be dropped. The frames
    // to send are appended to `out`. Keep-alives are answered only when `answerKeepAlives`.
    bool Received(int connection, const uint8_t* wire, bool answerKeepAlives, std::vector<Outgoing>& out);
    // The connection ended: the others on its channel learn that the user left (and
    // that his talk ended, when he talked).
    void Disconnected(int connection, std::vector<Outgoing>& out);

    // The user of a logged-in connection; 0 otherwise.
    int UserOf(int connection) const;

private:
    struct Peer
    {
        int userId = 0;
        int channel = 0;
        bool loggedIn = false;
    };

    bool LogIn(int connection, Peer& peer, const Vokeri::tTransmissionData& frame, std::vector<Outgoing>& out);
    void Audio(int connection, const Peer& peer, const Vokeri::tTransmissionData& frame, std::vector<Outgoing>& out);
    void Control(int connection, const Peer& peer, const Vokeri::tTransmissionData& frame, bool answerKeepAlives,
                 std::vector<Outgoing>& out);
    void EndOfTalk(int connection, const Peer& peer, const Vokeri::tTransmissionData& frame,
                   std::vector<Outgoing>& out);
    void AnswerKeepAlive(int connection, const Peer& peer, std::vector<Outgoing>& out);
    void Notify(const Peer& peer, const Vokeri::tTransmissionData& frame, std::vector<Outgoing>& out);
    void UserListChange(int connection, const Peer& peer, uint8_t code, std::vector<Outgoing>& out);
    // The frame to every other logged-in connection on the peer's channel.
    void Relay(int connection, const Peer& peer, const Vokeri::tTransmissionData& frame, std::vector<Outgoing>& out);
    bool MessagesWaitFor(int userId);

    World& world;
    std::map<int, Peer> peers;  // by connection
    std::map<int, int> talkers; // channel -> the connection that talks on it
};
