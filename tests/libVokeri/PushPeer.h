#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "PushFrame.h"
#include "StandIn.h"

// Header only: the shared test support does not link the engine.
// Another user on the channel, speaking push frames by hand over a blocking socket to
// the stand-in on 127.0.0.1: it sees exactly what the server relays and sends what a
// real peer would.
class PushPeer
{
public:
    // Joins `channel` with the account and logs in to the push server, and waits until
    // the server has taken the log-in (it relays a talk only to those whose log-in it
    // took); Ready says whether that worked.
    PushPeer(const StandIn& standIn, const std::string& name, const std::string& passwordText, int channel);
    ~PushPeer()
    {
        if (fd >= 0)
            close(fd);
    }
    PushPeer(const PushPeer&) = delete;
    PushPeer& operator=(const PushPeer&) = delete;

    bool Ready() const { return fd >= 0; }
    uint32_t Id() const { return static_cast<uint32_t>(member.userId); }

    bool Send(Vokeri::tTransmissionData frame);
    // The next frame, waiting at most `milliseconds` (a bound, not a measure); false
    // when none came or the server closed the connection.
    bool Receive(Vokeri::tTransmissionData& frame, int milliseconds = 3000);
    // The next frame that is not a keep-alive answer or a user-list notice.
    bool ReceiveTalk(Vokeri::tTransmissionData& frame, int milliseconds = 3000);

private:
    // A keep-alive answered: the server reads a connection's frames in order, so the
    // log-in before it was taken.
    bool LogInTaken();

    StandIn::Member member;
    int fd = -1;
};

inline PushPeer::PushPeer(const StandIn& standIn, const std::string& name, const std::string& passwordText, int channel)
{
    if (!standIn.Join(name, passwordText, channel, member) || standIn.PushPort() <= 0)
        return;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(standIn.PushPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        close(s);
        return;
    }
    fd = s;
    Vokeri::tTransmissionData login;
    Vokeri::PushFrame::PushLogIn(login, Id(), member.sessionId.c_str());
    if (!Send(login) || !LogInTaken())
    {
        close(fd);
        fd = -1;
    }
}

inline bool PushPeer::LogInTaken()
{
    Vokeri::tTransmissionData keepAlive;
    Vokeri::PushFrame::Control(keepAlive, Id(), Vokeri::ControlCode::KeepAlive);
    if (!Send(keepAlive))
        return false;
    Vokeri::tTransmissionData frame;
    while (Receive(frame))
        if (frame.kind == Vokeri::FrameKind::Control &&
            Vokeri::PushFrame::CodeOf(frame) == Vokeri::ControlCode::KeepAlive)
            return true;
    return false;
}

inline bool PushPeer::Send(Vokeri::tTransmissionData frame)
{
    uint8_t wire[Vokeri::PushFrame::kSize];
    Vokeri::PushFrame::ToWire(frame, wire);
    return fd >= 0 && write(fd, wire, sizeof wire) == static_cast<ssize_t>(sizeof wire);
}

inline bool PushPeer::Receive(Vokeri::tTransmissionData& frame, int milliseconds)
{
    uint8_t wire[Vokeri::PushFrame::kSize];
    size_t have = 0;
    while (fd >= 0 && have < sizeof wire)
    {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, milliseconds) <= 0)
            return false;
        const ssize_t n = read(fd, wire + have, sizeof wire - have);
        if (n <= 0)
            return false;
        have += static_cast<size_t>(n);
    }
    return fd >= 0 && Vokeri::PushFrame::FromWire(wire, frame);
}

inline bool PushPeer::ReceiveTalk(Vokeri::tTransmissionData& frame, int milliseconds)
{
    while (Receive(frame, milliseconds))
    {
        const uint8_t code = Vokeri::PushFrame::CodeOf(frame);
        const bool chatter = code == Vokeri::ControlCode::KeepAlive || code == Vokeri::ControlCode::UsersEntered ||
                             code == Vokeri::ControlCode::UsersLeft;
        if (frame.kind == Vokeri::FrameKind::Audio || !chatter)
            return true;
    }
    return false;
}
