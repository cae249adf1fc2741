// The running half of the communication engine: the engine step, the push link's life
// (opening, push log-in, keep-alive, loss detection, reopening, the web keep-alive),
// the own talk and the other users' talks, the control frames of commands and the
// sending of queued private messages. Engine thread, except where a function says.
#include "CommunicationEngine.h"

#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "ChannelElement.h"
#include "ChannelEvents.h"
#include "ChannelsList.h"
#include "Client.h"
#include "CurrentChannel.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "PhpSaveUserDetails.h"
#include "PushEvents.h"
#include "PushFrame.h"
#include "PushServerConnection.h"
#include "User.h"
#include "UserMessageData.h"

#include <cstring>

namespace Vokeri
{
namespace
{
// Seconds of audio clock.
constexpr double kKeepAlivePeriod = 30.0;
constexpr double kFirstAnswerWait = 15.0;
constexpr double kRetryAnswerWait = 2.0;
constexpr double kTalkerSilence = 6.0;
constexpr double kOpenWatchdog = 10.0;
constexpr double kOpenRetry = 2.0;
constexpr double kDataRunning = 1.0;

constexpr int kMissesBeforeWebCheck = 3;
// Refused openings in a row after which the channel is joined afresh: the push server
// may have moved while the cached channel record still names its old address.
constexpr int kFailedOpeningsBeforeRejoin = 3;
constexpr int kFramesPerStep = 20;
constexpr int kFramesBeforeAcknowledgement = 3;
// A group message notifies its members on the channel only when it has this many at most.
constexpr size_t kMostNotifiedMembers = 10;
} // namespace

void CommunicationEngine::ThreadStep()
{
    ClientMessages::tMessage command;
    if (commandQueue->Get(command))
        ProcessCommand(command);
    TransmitAudio();
    CheckMessagesFromPushServer();
    TransmissionTimeoutCheck();
    KeepAliveCheck();
    Manager::Get()->GetChannelEvents()->CheckNext();
    if (dataRunning.Elapsed())
        SendResponse(Response::PushDataStopped, -1);
    trash.DeleteInQueue();
    SendOutgoingMessages();
}

void CommunicationEngine::CheckMessagesFromPushServer()
{
    PushServerConnectionMessages* ring = Manager::Get()->GetPushServerConnection()->GetMessages();
    ClientMessages::tMessage message;
    while (ring->Get(message))
        HandlePushEvent(message);
}

void CommunicationEngine::HandlePushEvent(const ClientMessages::tMessage& event)
{
    switch (event.code)
    {
    case PushEvent::ReloadUsers:
        if (!Manager::Get()->GetClient()->IsRuntimeUserUpdatesDisabled())
            RefreshUsersList();
        return;
    case PushEvent::TalkBegan:
        return OtherTalkBegan(event.value);
    case PushEvent::TalkEnded:
        return OtherTalkEnded();
    case PushEvent::KeepAliveAnswer:
        return KeptAlive();
    case PushEvent::Opened:
        return DataChannelOpened();
    case PushEvent::OpenFailed:
        return DataChannelOpenFailed();
    case PushEvent::ClosedByServer:
        // The answer timer's next expiry is the third miss: the web question 2 s later.
        misses = kMissesBeforeWebCheck - 1;
        keepAliveAnswer.Start(kRetryAnswerWait);
        return;
    case PushEvent::LinkError:
        return SendResponse(Response::PushLinkError, -1);
    case PushEvent::Smiley:
        return SendResponse(Response::SmileyReceived, event.value);
    case PushEvent::Rejoin:
        ChangeChannelTo(CurrentChannel::Number());
        return;
    case PushEvent::TalkAcknowledged:
        return GotTalkAck();
    case PushEvent::PositionChanged:
        return SendResponse(Response::PositionChanged, event.value);
    case PushEvent::PhotoChanged:
        return ReceivedPhotoUpdate(event.value);
    case PushEvent::UserEntered:
    case PushEvent::UserLeft:
        return AddUserListNode(static_cast<unsigned>(event.value), static_cast<unsigned>(event.extra),
                               event.code == PushEvent::UserEntered);
    case PushEvent::MessagesWaiting:
        return ProcessAckExtra(event.value);
    case PushEvent::TalkYieldAsked:
        return SendResponse(Response::TalkYieldAsked, event.value);
    default:
        return;
    }
}

void CommunicationEngine::OtherTalkBegan(int talker)
{
    channelFree = false;
    otherTalker = talker;
    talkerTimeout.Start(kTalkerSilence);
    SwitchTalking(false, false);
    hasToSendAudio = false;
    SendResponse(Response::OtherTalking, -1);
    Manager* manager = Manager::Get();
    manager->GetChannelEvents()->Add(talker, ChannelEventInfo::Talking);
    manager->GetClientToAudioQueue()->Put(ToAudio::FlushReplay, -1);
}

void CommunicationEngine::OtherTalkEnded()
{
    channelFree = true;
    Manager::Get()->GetPushServerConnection()->ForgetTalker();
    talkerTimeout.Stop();
    SendResponse(Response::ChannelFree, -1);
    ChannelEvents* events = Manager::Get()->GetChannelEvents();
    events->Add(otherTalker, ChannelEventInfo::Stop);
    events->AddYou();
}

// Push link -----------------------------------------------------------------------

void CommunicationEngine::DataChannelOpened()
{
    const double openingSeconds = watchdog.GetStarted();
    watchdog.Stop();
    openingPending = false;
    failedOpenings = 0;
    keepAlivePeriod.Start(0);
    roundTrip.Start(0);
    awaitingFirstAnswer = true;
    pushLinkUp = true;
    tTransmissionData frame;
    const Text session = Manager::Get()->GetUserData()->GetSessionID();
    PushFrame::PushLogIn(frame, OwnUserId(), session.c_str());
    Manager::Get()->GetPushServerConnection()->Write(frame);
    ReportSignal(openingSeconds);
}

void CommunicationEngine::DataChannelOpenFailed()
{
    openingPending = false;
    pushLinkUp = false;
    Manager::Get()->GetPushServerConnection()->Close();
    SendResponse(Response::PushLinkError, -1);
    watchdog.Start(kOpenRetry);
    CountFailedOpening();
}

// Refused openings and openings that came to nothing in time. True when the channel
// was joined again (the join opens the link itself).
bool CommunicationEngine::CountFailedOpening()
{
    if (++failedOpenings < kFailedOpeningsBeforeRejoin)
        return false;
    failedOpenings = 0;
    return RejoinForWholeRecord();
}

// A join that asks for the whole record, as a first join does, so that the reply names
// the push server's address again. A refused or failed join leaves the retries running;
// a dead session logs out there.
bool CommunicationEngine::RejoinForWholeRecord()
{
    const int channel = CurrentChannel::Number();
    {
        ChannelsList* channels = Manager::Get()->GetChannelsList();
        auto guard = channels->Lock();
        channels->GetOrAdd(channel)->timestamp = 0;
    }
    return ChangeChannelTo(channel);
}

void CommunicationEngine::KeptAlive()
{
    if (awaitingFirstAnswer)
    {
        SendResponse(Response::PushLinkConfirmed, -1);
        awaitingFirstAnswer = false;
    }
    else
    {
        ReportSignal(roundTrip.GetElapsed());
    }
    keepAliveAnswer.Stop();
    keepAlivePeriod.Start(kKeepAlivePeriod);
}

void CommunicationEngine::KeepAliveCheck()
{
    if (watchdog.Elapsed())
        return ReopenPushLink();
    if (keepAliveAnswer.Elapsed())
        return CountMissedAnswer();
    if (keepAlivePeriod.Elapsed())
        SendPeriodicKeepAlive();
}

void CommunicationEngine::ReopenPushLink()
{
    if (openingPending && CountFailedOpening())
        return;
    pushLinkUp = false;
    PushServerConnection* push = Manager::Get()->GetPushServerConnection();
    push->Close();
    push->Open();
    openingPending = true;
    keepAliveAnswer.Stop();
    keepAlivePeriod.Stop();
    watchdog.Start(kOpenWatchdog);
}

void CommunicationEngine::CountMissedAnswer()
{
    ++misses;
    if (misses < kMissesBeforeWebCheck)
    {
        SendResponse(Response::PushLinkError, -1);
        keepAliveAnswer.Start(kRetryAnswerWait);
        SendControl(ControlCode::KeepAlive);
        return;
    }
    pushLinkUp = false;
    if (Manager::Get()->GetSessionPhp()->KeepAlive())
    {
        watchdog.Start(0); // the session lives: rebuild the link at the next step
        return;
    }
    loggedIn = false;
    keepAlivePeriod.Stop();
    keepAliveAnswer.Stop();
    Logout();
}

void CommunicationEngine::SendPeriodicKeepAlive()
{
    SendControl(ControlCode::KeepAlive);
    misses = 0;
    keepAliveAnswer.Start(kFirstAnswerWait);
    roundTrip.Start(0);
}

void CommunicationEngine::ReportSignal(double seconds)
{
    Manager::Get()->GetClient()->SetStrengthSeconds(static_cast<float>(seconds));
    SendResponse(Response::SignalUpdated, -1);
}

void CommunicationEngine::TriggerNotifyDataRunning()
{
    if (!dataRunning.IsRunning())
        SendResponse(Response::PushDataStarted, -1);
    dataRunning.Start(kDataRunning);
}

// Talks ---------------------------------------------------------------------------

void CommunicationEngine::TransmissionTimeoutReset()
{
    talkerTimeout.Start(kTalkerSilence);
}

void CommunicationEngine::TransmissionTimeoutCheck()
{
    if (!talkerTimeout.Elapsed())
        return;
    channelFree = true;
    SendResponse(Response::TalkerTimedOut, -1);
    Manager::Get()->GetPushServerConnection()->ResetFromTimeout();
}

bool CommunicationEngine::EnableSendAudio(bool on)
{
    if (!on)
    {
        SwitchTalking(false, false);
        audioSequence = 0;
        hasToSendAudio = false;
        return false;
    }
    const bool permitted = channelFree;
    SwitchTalking(permitted, false);
    if (permitted)
    {
        DropUnsentAudio();
        framesBeforeAcknowledgement = kFramesBeforeAcknowledgement;
        awaitingAcknowledgement = true;
        acknowledged = false;
        talkAcknowledgement.Start(0);
    }
    audioSequence = 0;
    hasToSendAudio = permitted;
    return permitted;
}

void CommunicationEngine::SwitchTalking(bool on, bool force)
{
    if (on == talking && !force)
        return;
    talking = on;
    SendResponse(on ? Response::TalkStarted : Response::TalkEnded, -1);
}

void CommunicationEngine::GotTalkAck()
{
    if (!awaitingAcknowledgement)
        return;
    if (talking)
    {
        acknowledged = true;
        SendResponse(Response::TalkAcknowledged, -1);
    }
    ReportSignal(talkAcknowledgement.GetElapsed());
    keepAliveAnswer.Stop();
    keepAlivePeriod.Start(kKeepAlivePeriod);
    awaitingAcknowledgement = false;
}

// Audio thread.
void CommunicationEngine::TriggerEndInputStream()
{
    endMark.store(Manager::Get()->GetStreamIn()->GetAbsWritten());
}

void CommunicationEngine::TransmitAudio()
{
    if (!pushLinkUp)
        return;
    AudioCodec* codec = Manager::Get()->GetAudioCodec();
    if (codec == nullptr)
        return;
    AudioBuffer* streamIn = Manager::Get()->GetStreamIn();
    int64_t mark = endMark.load();
    // Only a talk's own audio goes out. What a channel change or a log-out cut off (the
    // talk reset clears the mark) waits for the next talk start, which drops it: sent
    // without a talk it would make the server take us for the talker for good.
    if (!talking && mark < 0)
        return;
    if (framesBeforeAcknowledgement == 0 && !acknowledged)
    {
        if (mark < 0)
            return;
        DiscardUpTo(*codec, *streamIn, mark);
    }
    else
    {
        SendVoiceFrames(*codec, *streamIn);
    }
    // A mark the audio thread set meanwhile belongs to a later talk end: keep it.
    if (mark >= 0 && streamIn->GetAbsRead() >= mark && endMark.compare_exchange_strong(mark, -1))
        SendControl(ControlCode::EndOfTalk);
}

// A press while the previous talk has not gone out whole: its rest is dropped here, on
// the reading side, and its end of talk sent now, before the audio thread starts stream
// in afresh for the new talk (it resets the counters, so an old end mark would be read
// against the new talk's positions).
void CommunicationEngine::DropUnsentAudio()
{
    Manager::Get()->GetStreamIn()->Flush();
    if (endMark.exchange(-1) >= 0)
        SendControl(ControlCode::EndOfTalk);
}

// Without an acknowledgement the talk's audio is encoded and dropped up to its end.
void CommunicationEngine::DiscardUpTo(AudioCodec& codec, AudioBuffer& streamIn, int64_t mark)
{
    tTransmissionData frame;
    while (streamIn.GetAbsRead() < mark && codec.Encode(&streamIn, &frame))
        ;
}

// The first frames of a talk leave at once; the rest wait for the acknowledgement.
void CommunicationEngine::SendVoiceFrames(AudioCodec& codec, AudioBuffer& streamIn)
{
    PushServerConnection* push = Manager::Get()->GetPushServerConnection();
    for (int i = 0; i < kFramesPerStep; ++i)
    {
        if (framesBeforeAcknowledgement == 0 && !acknowledged)
            return;
        tTransmissionData frame;
        FillTrasmissionDataZero(frame);
        if (!codec.Encode(&streamIn, &frame))
            return;
        FillTrasmissionDataUserID(frame);
        frame.sequence = audioSequence++;
        frame.kind = FrameKind::Audio;
        push->Write(frame);
        if (framesBeforeAcknowledgement > 0)
            --framesBeforeAcknowledgement;
    }
}

// Frames --------------------------------------------------------------------------

bool CommunicationEngine::IsTrasmissionDataMyUserID(tTransmissionData& frame)
{
    return frame.sender == OwnUserId();
}

void CommunicationEngine::FillTrasmissionDataZero(tTransmissionData& frame)
{
    std::memset(&frame, 0, sizeof frame);
}

void CommunicationEngine::FillTrasmissionDataUserID(tTransmissionData& frame)
{
    frame.sender = OwnUserId();
}

uint32_t CommunicationEngine::OwnUserId() const
{
    return static_cast<uint32_t>(Manager::Get()->GetUserData()->GetUserID());
}

void CommunicationEngine::SendControl(uint8_t code)
{
    tTransmissionData frame;
    PushFrame::Control(frame, OwnUserId(), code);
    Manager::Get()->GetPushServerConnection()->Write(frame);
}

void CommunicationEngine::SendBreakMessage(int number)
{
    tTransmissionData frame;
    PushFrame::Smiley(frame, OwnUserId(), number);
    Manager::Get()->GetPushServerConnection()->Write(frame);
}

void CommunicationEngine::PostActualGPSCoordinates()
{
    if (!pushLinkUp)
        return;
    const Text position = Manager::Get()->GetUserData()->GetPosition();
    tTransmissionData frame;
    PushFrame::Position(frame, OwnUserId(), position.data(), position.size());
    Manager::Get()->GetPushServerConnection()->Write(frame);
}

// The others hear of the change only once the server has stored it.
void CommunicationEngine::SendDoNotDisturbStatus()
{
    PhpSaveUserDetails details{};
    {
        People& people = Manager::Get()->GetUserData()->PeopleList();
        auto guard = people.Lock();
        details.mSendDoNotDisturb = true;
        details.mDoNotDisturb = Manager::Get()->GetUserData()->GetMe()->dnd;
    }
    if (!SaveAndUpdateUserDetails(details))
        return SendResponse(Response::SessionError, -1);
    SendControl(ControlCode::UsersChanged);
    Manager::Get()->GetChannelEvents()->AddYou();
}

void CommunicationEngine::SendTalkYield()
{
    SendControl(ControlCode::TalkYield);
}

void CommunicationEngine::ProcessAckExtra(int flag)
{
    if (flag == 1)
        CheckMessage();
}

// Private messages ----------------------------------------------------------------

void CommunicationEngine::SendOutgoingMessages()
{
    Client* client = Manager::Get()->GetClient();
    BaseObject* object = nullptr;
    while (client->GetOutgoingMessages().Take(object))
    {
        if (auto* message = dynamic_cast<UserMessageData*>(object))
            SendOutgoingMessage(*message);
        client->TrashFromCommEngine(object);
    }
}

// A message the server never took is reported as a session error, and nobody is told
// of it.
void CommunicationEngine::SendOutgoingMessage(UserMessageData& message)
{
    PhpRequestes* session = Manager::Get()->GetSessionPhp();
    if (message.groupId == -1)
    {
        if (!session->SendUserMessage(message, nullptr))
            return SendResponse(Response::SessionError, -1);
        CheckNewMessageFastNotify(message.userId);
        return;
    }
    PeopleSet members;
    Manager::Get()->GetClient()->GroupsGroupUsersToPeopleSet(message.groupId, members);
    if (!session->SendUserMessage(message, &members))
        return SendResponse(Response::SessionError, -1);
    if (members.size() > kMostNotifiedMembers)
        return;
    for (int member : members)
        CheckNewMessageFastNotify(member);
}

void CommunicationEngine::CheckNewMessageFastNotify(int user)
{
    const PeopleSet present = CurrentChannel::Users();
    for (int id : present)
    {
        if (id != user)
            continue;
        tTransmissionData frame;
        PushFrame::MessageNotify(frame, OwnUserId(), static_cast<uint32_t>(id));
        Manager::Get()->GetPushServerConnection()->Write(frame);
    }
}

} // namespace Vokeri
