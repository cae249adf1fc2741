/*
 * Turns socket callbacks into events on the ring and outgoing frames into sealed wire bytes.
 * OnRead checks each packet, then sends audio to the codec and control frames through a switch
 * that mostly ends in Push. Both paths share channelFree: the first audio frame of another user
 * clears it and reports the talk, later ones only decode, and an end of talk, a timeout or a new
 * Open sets it again. Writing depends on the open flag, which OnOpened sets and CloseSocket
 * clears.
 */
#include "PushServerConnection.h"

#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "ChannelElement.h"
#include "ChannelsList.h"
#include "MessageCodes.h"
#include "User.h"

#include <algorithm>
#include <string>

namespace Vokeri
{

PushServerConnection::PushServerConnection(PushConnectionHost& host)
    : host(host), messages(new PushServerConnectionMessages())
{
}

PushServerConnection::~PushServerConnection()
{
    // Still sends a response, so the host must outlive this object. The ring goes last because the
    // socket's callbacks put events into it.
    CloseSocket();
    delete messages;
}

void PushServerConnection::Open()
{
    FreeChannel();
    socket.SetDelegate(this, static_cast<int>(PushFrame::kSize));
    std::string address;
    int port = 0;
    {
        // Address and port are copied under the lock, so the channel pointer is not used after its
        // release and the socket opens without holding the list.
        ChannelsList& channels = host.GetChannelsList();
        auto guard = channels.Lock();
        if (const ChannelElement* channel = host.GetUserData().Channel())
        {
            address = channel->address;
            port = channel->port;
        }
    }
    // The open flag is not set here but in OnOpened, once the socket reports success.
    socket.Open(address.c_str(), port, static_cast<unsigned>(host.GetUserData().GetSocketOptions()));
}

void PushServerConnection::Close()
{
    CloseSocket();
}

void PushServerConnection::CloseSocket()
{
    open = false;
    socket.Close();
    // Sent on every call, even when already closed: Close followed by the destructor gives it
    // twice.
    host.SendResponse(Response::PushLinkClosed, -1);
}

void PushServerConnection::Write(tTransmissionData& frame)
{
    if (!open)
        return;
    // Counts as activity before the outcome of the write is known, so a failed write is notified
    // too.
    NotifyDataRunning(true);
    uint8_t wire[PushFrame::kSize];
    PushFrame::ToWire(frame, wire);
    if (!socket.Write(wire, sizeof wire))
        host.SendResponse(Response::PushLinkError, -1);
}

void PushServerConnection::ResetFromTimeout()
{
    // Puts no TalkEnded on the ring, and an end of talk that arrives late finds the channel free
    // and puts none either.
    FreeChannel();
}

// Nobody talks any more: the facade's talker goes with the talk, so that nobody reads as
// talking between talks.
void PushServerConnection::FreeChannel()
{
    channelFree = true;
    ForgetTalker();
}

void PushServerConnection::ForgetTalker()
{
    host.SetTalkingID(-1);
}

void PushServerConnection::SwitchTalkEnable(bool enable, bool force, int talker)
{
    // Without force, only a change is reported: enabling a channel that is already free does
    // nothing. The host's talker id is not touched here.
    if (enable == channelFree && !force)
        return;
    channelFree = enable;
    if (enable)
        Push(PushEvent::TalkEnded);
    else
        Push(PushEvent::TalkBegan, talker);
}

void PushServerConnection::NotifyDataRunning(bool running)
{
    if (running)
        host.NotifyDataRunning();
}

void PushServerConnection::Push(int code, int value)
{
    messages->Put(code, value);
}

void PushServerConnection::OnRead(void* data, int length)
{
    NotifyDataRunning(true);
    tTransmissionData frame;
    // The length is tested first because FromWire reads all 47 bytes. A wrong length counts as a
    // bad frame just like a wrong check word.
    if (length != static_cast<int>(PushFrame::kSize) || !PushFrame::FromWire(static_cast<const uint8_t*>(data), frame))
    {
        ++badFrames;
        return Push(PushEvent::LinkError);
    }
    const bool fromMe = frame.sender == static_cast<uint32_t>(host.GetUserData().GetUserID());
    if (frame.kind == FrameKind::Audio)
        return ReceiveAudio(frame, fromMe);
    if (frame.kind == FrameKind::Control)
        ReceiveControl(frame, fromMe);
}

// Frames of the own user that the server echoes are decoded too.
void PushServerConnection::ReceiveAudio(const tTransmissionData& frame, bool fromMe)
{
    AudioBufferTrigStream* streamOut = host.GetStreamOut();
    AudioCodec* codec = host.GetAudioCodec();
    // Without a stream or codec the frame leaves no trace: the channel stays free, and the talk
    // begins with the first frame that finds both.
    if (!streamOut || !codec)
        return;
    host.RestartTalkerTimeout();
    // Only the first frame of a talk gets in here. While the channel is busy, frames of a further
    // sender are decoded but do not replace the talker.
    if (!fromMe && channelFree)
    {
        host.SetTalkingID(static_cast<int>(frame.sender));
        channelFree = false;
        Push(PushEvent::TalkBegan, static_cast<int>(frame.sender));
    }
    // Decode takes a non-const pointer, so it works on a copy and the caller's frame stays as
    // received.
    tTransmissionData copy = frame;
    codec->Decode(&copy, streamOut);
}

void PushServerConnection::ReceiveControl(const tTransmissionData& frame, bool fromMe)
{
    const int sender = static_cast<int>(frame.sender);
    switch (frame.payload[0])
    {
    case ControlCode::EndOfTalk:
        return ReceiveEndOfTalk(fromMe);
    case ControlCode::KeepAlive:
        return ReceiveKeepAliveAnswer(frame);
    case ControlCode::TalkAcknowledged:
        return Push(PushEvent::TalkAcknowledged);
    case ControlCode::Smiley:
        // Length 2 is the code and the smiley number; any other length is ignored.
        if (frame.length == 2)
            Push(PushEvent::Smiley, frame.payload[1]);
        return;
    case ControlCode::UsersChanged:
        return Push(PushEvent::ReloadUsers);
    case ControlCode::Rejoin:
        return Push(PushEvent::Rejoin);
    case ControlCode::Position:
        return ReceivedGPSUpdate(frame);
    case ControlCode::PhotoChanged:
        return Push(PushEvent::PhotoChanged, sender);
    case ControlCode::UsersEntered:
    case ControlCode::UsersLeft:
        return CheckUserListNode(frame);
    case ControlCode::MessageNotify:
        // This frame's arguments are not read, so the value is a fixed 1, whereas a keep-alive
        // answer carries a count.
        return Push(PushEvent::MessagesWaiting, 1);
    case ControlCode::TalkYield:
        return Push(PushEvent::TalkYieldAsked, sender);
    default:
        return;
    }
}

void PushServerConnection::ReceiveEndOfTalk(bool fromMe)
{
    // Own audio never marks the channel busy, so the echo of the own end has nothing to end.
    if (fromMe)
        return;
    // The talker goes only once the engine has taken the end (ForgetTalker): a press
    // made as soon as nobody reads as talking must find the engine's channel free.
    if (!channelFree)
    {
        channelFree = true;
        Push(PushEvent::TalkEnded);
    }
    // Also reached when the channel was already free, for example after ResetFromTimeout.
    if (AudioBufferTrigStream* streamOut = host.GetStreamOut())
        streamOut->FlushLoaded();
}

void PushServerConnection::ReceiveKeepAliveAnswer(const tTransmissionData& frame)
{
    Push(PushEvent::KeepAliveAnswer);
    if (frame.length == 2)
        Push(PushEvent::MessagesWaiting, frame.payload[1]);
}

void PushServerConnection::ReceivedGPSUpdate(const tTransmissionData& frame)
{
    // A frame with the code alone keeps the stored position instead of emptying it.
    if (frame.length <= 1)
        return;
    People& people = host.GetUserData().PeopleList();
    {
        // Held over both lookup and assignment, since the entry belongs to the list, and released
        // before the event is put. An unknown sender gives no event.
        auto guard = people.Lock();
        PeopleEntry* entry = people.Get(static_cast<int>(frame.sender));
        if (!entry)
            return;
        const int length = std::min(PushFrame::ArgumentLength(frame), PushFrame::kMaxPositionBytes);
        entry->position.assign(reinterpret_cast<const char*>(frame.payload + 1), static_cast<size_t>(length));
    }
    Push(PushEvent::PositionChanged, static_cast<int>(frame.sender));
}

void PushServerConnection::CheckUserListNode(const tTransmissionData& frame)
{
    tControlDataUserListNode node;
    if (!PushFrame::ReadUserList(frame, node))
        return;
    // Everything but UsersEntered counts as left; ReceiveControl passes only codes 11 and 12.
    const int code = node.code == ControlCode::UsersEntered ? PushEvent::UserEntered : PushEvent::UserLeft;
    for (int i = 0; i < tControlDataUserListNode::kEntries; ++i)
    {
        // Skips rather than stops, so ids 7, 0, 9, 0 give two messages.
        if (node.ids[i] == 0)
            continue;
        // Built by hand because Push has no parameter for the stamp, which travels in extra.
        ClientMessages::tMessage message;
        message.code = code;
        message.value = static_cast<int>(node.ids[i]);
        message.extra = static_cast<int>(node.stamps[i]);
        messages->Put(message);
    }
}

void PushServerConnection::OnOpened()
{
    // Set before the event, so that whoever handles Opened can already write.
    open = true;
    Push(PushEvent::Opened);
}

void PushServerConnection::OnOpenFailed()
{
    Push(PushEvent::OpenFailed);
    CloseSocket();
}

void PushServerConnection::OnClosed()
{
    CloseSocket();
    Push(PushEvent::ClosedByServer);
}

void PushServerConnection::OnError()
{
    // Reports only: the socket is not closed and the open flag stays as it is.
    Push(PushEvent::LinkError);
}

} // namespace Vokeri
