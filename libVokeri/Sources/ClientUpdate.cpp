/*
 * Runs the facade's periodic work as two calls that meet in queues. On the engine thread,
 * ThreadUpdate advances the clock and the engine and leaves notices and responses behind. On the
 * UI thread, Update takes one response, turns it into delegate calls, sounds and clock changes,
 * then steps reconnection, received messages, the trash and the position timer. Reconnection rests
 * on one counter: -1 means idle, and a lost or failed log-in sets it to 0 when reconnecting is
 * armed.
 */
#include "Client.h"

#include "AutoTalk.h"
#include "ChannelsList.h"
#include "CommunicationEngine.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "User.h"
#include "someTime.h"

#include <cstdio>

namespace Vokeri
{
namespace
{
constexpr int kReconnectCalls = 150; // 5 s of Update calls
constexpr size_t kKeptMessages = 100;
constexpr int kNoNotice = -1;    // a record kind no notice has
constexpr int kNoticeWaits = 30; // Update calls a channel-event response waits for its notice
}

// UI thread, every 1/30 s.
void Client::Update()
{
    ReportPadding();
    int code = 0;
    int value = 0;
    // One response is taken per call, so a burst is spread over later calls. A false from
    // HandleResponse skips the steps below until the next call.
    if (responses->Get(code, value) && !HandleResponse(code, value))
        return;
    StepReconnection();
    FileReceivedMessages();
    trash.DeleteInQueue();
    StepPositionTimer();
}

// Engine thread, every 1/30 s.
void Client::ThreadUpdate()
{
    clockKeeper.Tick(someTime::GetSystemSeconds());
    // A step delivers at most one channel-event notice, into the record.
    ChannelEventInfo& record = manager->GetChannelEventRecord();
    // Cleared before the step, so that a notice left from an earlier step is not copied again.
    record.kind = kNoNotice;
    engine->ThreadStep();
    if (record.kind != kNoNotice)
        channelNotices.Put(record);
    // Voice activation goes through the queue, so that TalkStart and TalkEnd run on the UI thread.
    if (autoTalk->TriggerActivated())
        responses->Put(kVoiceActivationResponse, 1);
    if (autoTalk->TriggerDeactivated())
        responses->Put(kVoiceActivationResponse, 0);
}

// Takes ownership in either case, so the caller may not use the object afterwards.
void Client::TrashFromCommEngine(BaseObject* object)
{
    // A refused object is the caller's to free; here it would be lost, so free it.
    if (!trash.Put(object))
        delete object;
}

// Acts on one response; false when the call ends here (codes 2, 3 and 4).
bool Client::HandleResponse(int code, int value)
{
    IClientDelegate& d = *delegate;
    switch (code)
    {
    case Response::LoggedIn:
        CueSound(onlineSound);
        sessionClock.Start(0);
        d.OnConnected();
        reconnectCounter = -1;
        return true;
    case Response::LoggedOut:
        sessionClock.Stop();
        positionTimer.Stop();
        d.OnDisconnected();
        if (reconnectArmed)
            reconnectCounter = 0;
        return false;
    case Response::LogInFailed:
        d.OnConnectFailed();
        if (reconnectArmed)
            reconnectCounter = 0;
        return false;
    case Response::LogInRefused:
        d.OnConnectWrongUsernameOrPassword();
        // A refused log-in ends the automatic attempts, whereas a failed one starts the count
        // again.
        reconnectCounter = -1;
        return false;
    case Response::ChannelChanged:
        StartGpsTimer();
        d.OnChannelChanged(value);
        return true;
    case Response::TalkStarted:
    case Response::TalkerTimedOut:
    case Response::TalkEnded:
    case Response::ChannelFree:
    case Response::OtherTalking:
        HandleTalkResponse(code);
        return true;
    case Response::PeopleChanged:
        d.OnChannelPeopleChanged();
        return true;
    case Response::WebRequestStarted:
        d.OnServerDataRunning(true);
        return true;
    case Response::WebRequestEnded:
        d.OnServerDataRunning(false);
        return true;
    case Response::PushDataStarted:
        d.OnChannelDataRunning(true);
        return true;
    case Response::PushDataStopped:
        d.OnChannelDataRunning(false);
        return true;
    case Response::PushLinkConfirmed:
        channelClock.Start(0);
        CueSound(onlineSound);
        d.OnChannelConnected(true);
        return true;
    case Response::PushLinkClosed:
        channelClock.Stop();
        d.OnChannelConnected(false);
        return true;
    case Response::ChannelInfoChanged:
        d.OnChannelInfoChanged();
        return true;
    case Response::SignalUpdated:
        d.OnSignal(signalStrength);
        return true;
    case Response::SessionError:
        d.OnSessionError();
        return true;
    case Response::PushLinkError:
        d.OnChannelError();
        return true;
    case Response::SmileyReceived:
        PlayBreakEvent(value);
        return true;
    case Response::TalkAcknowledged:
        if (talking)
            d.OnTalkStartAck();
        if (cueSounds)
            CueSound(ackTone);
        return true;
    case Response::ServiceMessages:
        d.OnServiceMessage();
        return true;
    case Response::ChannelEventDue:
        DeliverChannelNotice(value);
        return true;
    case Response::PositionChanged:
        d.OnReceivedGPSUpdate(value);
        return true;
    case Response::ChannelPhotoChanged:
        d.OnReceivedPhotoUpdate(value);
        return true;
    case Response::TalkYieldAsked:
        d.OnReceivedTalkYield(value);
        return true;
    case Response::ChannelFull:
        d.OnChannelFull();
        return true;
    case kTalkPermissionResponse:
        HandleTalkPermission(value);
        return true;
    case kVoiceActivationResponse:
        if (value)
            TalkStart();
        else
            TalkEnd();
        return true;
    default: // 0, 18, 30 and unknown codes
        return true;
    }
}

void Client::HandleTalkResponse(int code)
{
    IClientDelegate& d = *delegate;
    // TalkStarted leaves talkRequested as it is; the other codes clear it below.
    if (code == Response::TalkStarted)
    {
        talking = true;
        d.OnTalkStarts();
        return;
    }
    talkRequested = false;
    if (code == Response::TalkEnded)
    {
        talking = false;
        d.OnTalkEnds();
        return;
    }
    if (code == Response::OtherTalking)
    {
        // The exchange returns the old permission, so a repeated OtherTalking does not disable
        // auto talk or tell the delegate again.
        if (!talkAllowed.exchange(false))
            return;
        autoTalk->Enable(false);
        d.OnTalkDisabled();
        return;
    }
    // TalkerTimedOut and ChannelFree remain: permission goes back to what the channel's record
    // allows, and without a current channel it is refused.
    bool permitted;
    {
        auto lock = manager->GetChannelsList()->Lock();
        const ChannelElement* current = manager->GetUserData()->Channel();
        permitted = current && current->permissions == 0;
    }
    // With permissions 0 and talkAllowed still false, the exchange returns false against true, so
    // talking is enabled and reported; a second ChannelFree gets true back and stops here.
    if (talkAllowed.exchange(permitted) == permitted)
        return;
    autoTalk->Enable(permitted);
    if (permitted)
        d.OnTalkEnabled();
    else
        d.OnTalkDisabled();
}

// The response can overtake the copy of its notice (the engine puts it during the step,
// the copy follows the step): then it waits for a later call, counting its waits in the
// value (from -1), and is dropped after a second without a notice.
void Client::DeliverChannelNotice(int waits)
{
    if (channelNotices.Get(channelNotice))
    {
        delegate->OnChannelEvent(channelNotice);
        return;
    }
    // From -1 the value is put back as 0, then 1, up to 29; at 29 the sum is 30 and the response
    // is dropped.
    if (waits + 1 < kNoticeWaits)
        responses->Put(Response::ChannelEventDue, waits + 1);
}

void Client::HandleTalkPermission(int value)
{
    if (value == 0)
        delegate->OnTalkDisabled();
    else if (value == 2)
        delegate->OnTalkEnabledByTimeout();
    else
        delegate->OnTalkEnabled();
}

void Client::StepReconnection()
{
    if (reconnectCounter == -1 || !reconnectArmed)
        return;
    // The counter runs on after an attempt, so log-ins are queued at 150, 300 and 450 calls until
    // one is accepted or refused; LogInFailed restarts it from 0.
    if (++reconnectCounter % kReconnectCalls != 0)
        return;
    delegate->OnAutoConnecting();
    QueueCommand(Command::LogIn);
}

// The history keeps the newest 100 messages.
void Client::FileReceivedMessages()
{
    BaseObject* object = nullptr;
    bool filed = false;
    while (receivedMessages.Take(object))
    {
        // The history keeps its own copy, because the received object goes back to the engine's
        // trash and may be freed as soon as it is handed over.
        UserMessageData* copy = new UserMessageData(*static_cast<UserMessageData*>(object));
        copy->userId = GetUserID();
        engine->TrashFromClient(object);
        // At 100 messages the oldest is deleted and its slot erased, leaving 99 before the new one
        // is added.
        while (messageHistory.size() >= kKeptMessages)
        {
            delete messageHistory.front();
            messageHistory.erase(messageHistory.begin());
        }
        messageHistory.push_back(copy);
        filed = true;
    }
    if (!filed)
        return;
    messageHistory.Save(*manager->GetDocuments());
    delegate->OnUserMessagesListUpdated();
    if (messageFeed)
        CueSound(messageSound);
}

void Client::StepPositionTimer()
{
    if (!positionTimer.Elapsed())
        return;
    std::string position = positionText;
    if (positionMode == 1)
        delegate->OnReadCurrentGpsPosition(position);
    PostActualGPSCoordinates(position);
    delegate->OnUpdateUiGpsPosition(position);
    // StartGpsTimer checks the service, the receive mode and the period again, so a change to one
    // of them can end the cycle here.
    StartGpsTimer();
}

void Client::ReportPadding()
{
    // Reading and clearing in one step prints a report once and does not wipe one that arrives in
    // between.
    const int padded = paddingReport.exchange(0, std::memory_order_relaxed);
    if (padded != 0)
        std::printf("filling missing buffer data for codec %d\n", padded);
}

// UI thread: the whole sound or nothing.
void Client::CueSound(AudioData& sound)
{
    if (sound.GetCount() > 0)
        cueRing.Put(sound);
}
}
