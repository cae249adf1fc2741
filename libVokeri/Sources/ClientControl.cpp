#include "Client.h"

#include "AudioCodec.h"
#include "AutoTalk.h"
#include "ChannelsList.h"
#include "CommunicationEngine.h"
#include "HttpPostOSXWrapper.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "User.h"

#include <algorithm>
#include <cmath>

namespace Vokeri
{
namespace
{
constexpr double kTalkDebounceSeconds = 1.5;
constexpr unsigned int kSmileyCount = 7;
}

void Client::QueueCommand(int code, int value)
{
    commands->Put(code, value);
}

void Client::Connect()
{
    ApplyRuntimeSettings();
    reconnectArmed = true;
    QueueCommand(Command::LogIn);
}

void Client::Disconnect()
{
    reconnectArmed = false;
    QueueCommand(Command::LogOut);
}

// The lowest bound wins when the range is empty.
void Client::AbandonWebRequests()
{
    HttpPostOSXWrapper::AbandonAll();
}

void Client::SetChannel(int channel)
{
    QueueCommand(Command::JoinChannel, std::max(std::min(channel, highestChannel.load()), lowestChannel.load()));
}

void Client::ChannelSearchForward()
{
    ChannelSearch(true);
}

void Client::ChannelSearchBackward()
{
    ChannelSearch(false);
}

// Blocking, on the UI thread or a thread that waits for it in its place (the command
// queue takes puts from both). Without a usable reply the current channel is announced
// again so the user interface shows it.
void Client::ChannelSearch(bool forward)
{
    int found = 0;
    if (!manager->GetSessionPhp()->SearchChannel(forward, found))
    {
        SetChannel(found);
        return;
    }
    ChannelInfo current;
    ReadChannelInfo(current);
    responses->Put(Response::ChannelChanged, current.number);
    responses->Put(Response::ChannelInfoChanged, -1);
    responses->Put(Response::PeopleChanged, -1);
}

// UI thread (button, hot key) or engine thread (voice activation). A press gets through
// only when more than 1.5 s of audio clock have passed since the previous press, and
// never before the sound stream has first run.
void Client::TalkStart()
{
    if (!clockKeeper.StreamHasRun() || talkDebounce.Running())
    {
        talkDebounce.Start(kTalkDebounceSeconds);
        return;
    }
    talkPressed = true;
    talkDebounce.Start(kTalkDebounceSeconds);
    if (!talkAllowed)
    {
        QueueCommand(Command::TalkYield);
        return;
    }
    if (cueSounds)
        CueSound(startTone);
    QueueCommand(Command::TalkStart);
    talkRequested = true;
}

void Client::TalkEnd()
{
    if (!talkPressed || !talkAllowed || (!talking && !talkRequested))
        return;
    if (cueSounds)
        CueSound(endTone);
    QueueCommand(Command::TalkEnd);
    talkRequested = false;
}

bool Client::ReadTalkingID(int& id)
{
    const int talker = talkingId;
    if (talker == -1)
        return false;
    id = talker;
    return true;
}

void Client::SetOutputVolume(float gain)
{
    outputGain = gain;
    settingsChanged = true;
}

void Client::SetInputVolume(float gain)
{
    inputGain = gain;
    settingsChanged = true;
}

float Client::GetOutputVolume()
{
    return outputGain;
}

float Client::GetInputVolume()
{
    return inputGain;
}

float Client::GetOutputLevel()
{
    return manager->GetAudioMeterOut()->GetLevel();
}

float Client::GetInputLevel()
{
    return manager->GetAudioMeterIn()->GetLevel();
}

float Client::GetReceiveBufferLevel()
{
    return manager->GetStreamOut()->GetPreloadLevel();
}

void Client::ReadSessionInfo(SessionInfo& info)
{
    ChannelInfo current;
    ReadChannelInfo(current);
    info.channel = current.number;
    info.lowest = lowestChannel;
    info.highest = highestChannel;
}

void Client::SendBreakEvent(int smiley)
{
    PlayBreakEvent(smiley);
    QueueCommand(Command::SendSmiley, smiley);
}

// Whatever the cue-sound option.
void Client::PlayBreakEvent(int smiley)
{
    if (static_cast<unsigned int>(smiley) < kSmileyCount)
        CueSound(smileySounds[smiley]);
}

void Client::SetNoDisturbStatus(bool on)
{
    User& user = *manager->GetUserData();
    {
        auto lock = user.PeopleList().Lock();
        user.GetMe()->dnd = on;
    }
    QueueCommand(Command::SendDoNotDisturb);
}

bool Client::ReadChannelInfo(ChannelInfo& info)
{
    ChannelsList& channels = *manager->GetChannelsList();
    auto lock = channels.Lock();
    const ChannelElement* current = manager->GetUserData()->Channel();
    if (current)
        info = *current;
    return true;
}

bool Client::ReadChannelInfo(int channel, ChannelInfo& info)
{
    ChannelsList& channels = *manager->GetChannelsList();
    auto lock = channels.Lock();
    const ChannelElement* found = channels.Get(channel);
    if (!found)
        return false;
    info = *found;
    return true;
}

bool Client::WriteChannelInfos(ChannelInfo&)
{
    return true;
}

void Client::ReadAutoTalk(AutoTalkInfo& info)
{
    autoTalk->Read(info);
}

void Client::ApplyAutoTalk(AutoTalkInfo& info)
{
    settingsChanged = true;
    autoTalk->Apply(info);
}

float Client::GetAutoTalkLevel()
{
    return autoTalk->GetLevel();
}

int Client::GetSessionConnectedTime()
{
    return sessionClock.IsRunning() ? static_cast<int>(sessionClock.GetStarted()) : -1;
}

int Client::GetChannelConnectedTime()
{
    return channelClock.IsRunning() ? static_cast<int>(channelClock.GetStarted()) : -1;
}

int Client::PlayLastMessage()
{
    const int available = static_cast<int>(replayRing.GetAvailable());
    if (available != 0)
        replayOn = true;
    return available;
}

void Client::OverrideStartupChannel(int channel)
{
    engine->SetOverrideStartupChannel(channel);
}

int Client::GetAudioOutResampleRatio(int n) const
{
    const int rate = deviceRate;
    return rate == 8000 ? n : n * 8000 / rate;
}

int Client::GetAudioInResampleRatio(int n) const
{
    const int rate = deviceRate;
    return rate == 8000 ? n : rate * n / 8000;
}

void Client::SetChannelsRange(int lowest, int highest)
{
    if (lowest != 0)
        lowestChannel = lowest;
    if (highest != 0)
        highestChannel = highest;
}

// A negative value, or one that is not a number, keeps the strength.
void Client::SetStrengthSeconds(float seconds)
{
    if (!(seconds >= 0))
        return;
    signalStrength = std::max(0.0f, 1.0f - seconds);
}

void Client::SwitchCodec(int index)
{
    if (index == codecIndex)
        return;
    codecIndex = index;
    manager->SetCodec(AudioCodec::NewIndex(static_cast<unsigned int>(index)));
}

// Engine thread, during a channel join. The delegate hears of it from Update on the UI
// thread, in order with the other responses.
void Client::SwichTalkEnabled(bool enabled, bool byTimeout)
{
    if (enabled == talkAllowed)
        return;
    talkAllowed = enabled;
    autoTalk->Enable(enabled);
    responses->Put(kTalkPermissionResponse, !enabled ? 0 : byTimeout ? 2 : 1);
}
}
