#pragma once
#include "AudioBuffer.h"
#include "AudioClock.h"
#include "AudioClockKeeper.h"
#include "AudioData.h"
#include "AudioResampler.h"
#include "AudioSignal.h"
#include "AudioTapSlot.h"
#include "ChannelEventInfo.h"
#include "ClientMessages.h"
#include "GuardedText.h"
#include "IClient.h"
#include "NullClientDelegate.h"
#include "ObjectsStaticQueue.h"
#include "StaticRing.h"
#include "Text.h"
#include "UserMessagesList.h"
#include "Versions.h"
#include "someTimer.h"

#include <atomic>
#include <memory>

namespace Vokeri
{
class AutoTalk;
class CommunicationEngine;
class Groups;
class Manager;
class TextLocalizer;

// The engine facade: the one implementation of IClient. It is created once per
// process on the UI thread, registers itself with the engine registry (through which
// the engine thread reaches it), owns the communication engine, and is deleted on the
// UI thread after the engine thread and the sound stream have stopped.
//
// Threads, by member group:
// - UI thread: the settings and account operations, Update, the message history, the
//   reconnection state, the position timer, the talk debounce timer.
// - Engine thread: ThreadUpdate, TrashFromCommEngine and the operations listed under
//   "called by the engine thread".
// - Audio thread: AudioProcess and everything marked "audio thread" below; it
//   allocates nothing, locks nothing and makes no system call.
class Client : public IClient
{
public:
    Client();
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Construction and settings (Client.cpp)
    bool ReadSetting(const char* key, std::string& value) override;
    bool WriteSetting(const char* key, std::string& value) override;
    void WriteDefaultSetting(const char* key, std::string& value) override;
    void ApplyRuntimeSettings() override;
    bool TakeSettingsTrouble(std::string& text) override;
    void SetNameAndPassword(std::string name, std::string password) override;
    void GetNameAndPassword(std::string& name, std::string& password) override;
    void SetVersions(const char* name, const char* version, const char* deviceId) override;
    void SetDelegate(IClientDelegate* delegate) override;
    void SetAudioDelegate(IClientAudioDelegate* delegate) override;

    // Connection, channel and talk control (ClientControl.cpp)
    void Connect() override;
    void Disconnect() override;
    void AbandonWebRequests() override;
    void SetChannel(int channel) override;
    void ChannelSearchForward() override;
    void ChannelSearchBackward() override;
    void TalkStart() override;
    void TalkEnd() override;
    bool ReadTalkingID(int& id) override;
    void SetOutputVolume(float gain) override;
    void SetInputVolume(float gain) override;
    float GetOutputVolume() override;
    float GetInputVolume() override;
    float GetOutputLevel() override;
    float GetInputLevel() override;
    float GetReceiveBufferLevel() override;
    void ReadSessionInfo(SessionInfo& info) override;
    void SendBreakEvent(int smiley) override;
    void SetNoDisturbStatus(bool on) override;
    bool ReadChannelInfo(ChannelInfo& info) override;
    bool ReadChannelInfo(int channel, ChannelInfo& info) override;
    bool WriteChannelInfos(ChannelInfo& info) override;
    void ReadAutoTalk(AutoTalkInfo& info) override;
    void ApplyAutoTalk(AutoTalkInfo& info) override;
    float GetAutoTalkLevel() override;
    int GetSessionConnectedTime() override;
    int GetChannelConnectedTime() override;
    int PlayLastMessage() override;
    void OverrideStartupChannel(int channel) override;

    // Pumps (ClientUpdate.cpp)
    void Update() override;
    void ThreadUpdate() override;

    // Audio path (ClientAudio.cpp)
    void SetAudioInfo(int rate, int frames) override;
    void AudioProcess(float* samples, int count) override;

    // Account, administration, people, messages, groups, services, positions,
    // pictures and localisation (ClientPending.cpp until their own files land).
    bool ChangePassword(std::string& password) override;
    bool ChangeEmail(std::string& mail) override;
    bool GetPeopleName(int id, std::string& name) override;
    bool GetPeopleInfo(int id, UserInfo& info) override;
    bool NewUserRegistration(UserAccountSettings& account, std::string& error) override;
    int GetCredits() override;
    int ReadAdministrationAccess(ChannelAdminPermission& permission) override;
    bool AcquireAdministration(std::string& message) override;
    bool ReleaseAdministration(std::string& message) override;
    bool ReadAdministration(AdministrationSettings& settings, std::string& message) override;
    bool WriteAdministration(AdministrationSettings& settings, std::string& message) override;
    bool GetChannelImagePath(std::string& path) override;
    bool ReadUserInfo(UserInfo& info) override;
    bool ReadSeenUsers(PeopleSet& set) override;
    void PostActualGPSCoordinates(std::string& position) override;
    int GetUserID() override;
    bool SendImageForUser(std::string& path) override;
    bool SendImageForChannel(int kind, std::string& path) override;
    bool PostChannelPhoto(std::string& path) override;
    bool ReadChannelPhoto(std::string& path) override;
    void ReadSystemTemporaryFolder(std::string& path) override;
    void Localize(std::string& text, std::string& out) override;
    void LocalizeSetup(std::string& xml) override;
    bool PerformUrl(std::string& url) override;
    bool PerformUrl(std::string& host, int port, std::string& prefix, std::string& script, std::string& reply) override;
    bool FetchServiceMessage(ServiceMessageData& notice) override;
    void SeenPeopleClear() override;
    void SendUserMessage(std::string& text, int user) override;
    void SendUserInvitation(int user) override;
    void SendGroupMessage(std::string& text, int group) override;
    void SendGroupInvitation(int group) override;
    int UserMessagesListCount() override;
    int UserMessagesListUnreadCount() override;
    bool UserMessagesListRead(int index, UserMessageData& message) override;
    void UserMessagesListWasRead(int index) override;
    void UserMessagesListClear() override;
    void UserMessagesListAllWereRead() override;
    int GroupsGetGroupsCount() override;
    int GroupsGetGroupID(int index) override;
    bool GroupsHasGroupID(int id) override;
    void GroupsGetGroupName(int id, std::string& name) override;
    void GroupsSetGroupName(int id, std::string& name) override;
    int GroupsCreateGroup(std::string& name) override;
    void GroupsDeleteGroup(int id) override;
    int GroupsGetGroupUsersCount(int id) override;
    int GroupsGetGroupUserID(int id, int index) override;
    void GroupsAddGroupUserID(int id, int user) override;
    void GroupsRemoveGroupUserID(int id, int user) override;
    bool GroupsHasGroupUserID(int id, int user) override;
    bool GroupsSendUpdates() override;
    bool ChangeMessagesRxMode(int mode) override;
    bool ChangeMessagesPushNotifications(bool on) override;
    bool ChangeGpsRxMode(int mode) override;
    bool ChangeImgRxMode(int mode) override;
    bool IsServiceEnabled(int service) override;
    bool EnableService(std::string& data) override;
    bool BuyChannel(int channel) override;
    bool SetUserLocationFromAddress() override;
    bool GetCurrentCityFromGps() override;
    bool ReportUserAbuse(int user) override;
    bool CheckUserName(std::string& name) override;
    bool CheckMail(std::string& mail) override;
    bool RegisterForService(std::string service, ServiceMessageData& notice) override;
    bool CancelServiceRequestRegistration(std::string service) override;
    bool SetChannelSubScription(bool on, std::string& message) override;

    // Not part of IClient.
    virtual int GetPeopleIcon(int id, std::string& path);
    // Engine thread: hands a sent object back; Update frees it.
    virtual void TrashFromCommEngine(BaseObject* object);

    // Called by the engine thread.
    Versions* GetVersions() { return &versions; }
    bool IsRuntimeUserUpdatesDisabled() const { return userUpdatesDisabled.load(); }
    void SwitchCodec(int index);
    void SwichTalkEnabled(bool enabled, bool byTimeout);
    void SetChannelsRange(int lowest, int highest);
    void SetStrengthSeconds(float seconds);
    void SetServerTimeDelta(int delta) { serverTimeDelta = delta; }
    void SetTalkingID(int id) { talkingId = id; }
    Groups* GetGroups() { return groups.get(); }
    int GroupsGroupUsersToPeopleSet(int group, PeopleSet& set);
    void CheckUpdateLocalizationDatabase(Text stamp);

    // Members the engine thread writes directly.
    ObjectsStaticQueue& GetReceivedMessages() { return receivedMessages; }
    ObjectsStaticQueue& GetOutgoingMessages() { return outgoingMessages; }
    StaticRing<ServiceMessageData>& GetServiceNotices() { return serviceNotices; }
    GuardedText& GetChannelPhotoPath() { return channelPhotoPath; }
    // The time base of every engine and facade timer.
    const AudioClock* GetAudioClock() const { return &audioClock; }
    AudioClockKeeper& GetClockKeeper() { return clockKeeper; }

    // UI thread.
    void FixServerAddresses(Text name);
    void StartGpsTimer();
    void PlayBreakEvent(int smiley);
    int GetAudioOutResampleRatio(int n) const;
    int GetAudioInResampleRatio(int n) const;
    int GetServerTimeDelta() const { return serverTimeDelta; }
    UserMessagesList& GetMessageHistory() { return messageHistory; }
    TextLocalizer* GetTextLocalizer() { return textLocalizer.get(); }
    IClientDelegate* GetDelegate() const { return delegate == &nullDelegate ? nullptr : delegate; }

    // Response code above the table's range that carries the talk permission from the
    // engine thread to Update, so the delegate hears of it on the UI thread, in order
    // with the other responses. Value: 0 disabled, 1 enabled, 2 enabled by time-out.
    static constexpr int kTalkPermissionResponse = 100;
    // The same for voice activation's triggers (value 1 start, 0 end): Update presses
    // and releases the talk button on the UI thread, so the talk state, the debounce
    // timer, the command queue and the cue ring keep one producer thread each.
    static constexpr int kVoiceActivationResponse = 101;

private:
    // ClientUpdate.cpp
    bool HandleResponse(int code, int value);
    void HandleTalkResponse(int code);
    void HandleTalkPermission(int value);
    void StepReconnection();
    void FileReceivedMessages();
    void StepPositionTimer();
    void ReportPadding();
    void DeliverChannelNotice(int waits);
    void CueSound(AudioData& sound);

    // ClientMessages.cpp
    void QueueForSending(std::unique_ptr<UserMessageData> message);

    // ClientPosition.cpp
    bool GeoCodeIntoSettings(const std::string& place, bool byCity);

    // ClientControl.cpp
    void ChannelSearch(bool forward);
    void QueueCommand(int code, int value = -1);

    // ClientAudio.cpp
    void LoadSoundResource(const char* name, AudioData& out);
    void DrainToAudio();
    void FollowSendingState(bool sending);
    void AudioProcessFromInToStream(AudioData& block, int eightKilo);
    void AudioProcessFromStreamToOut(AudioData& block);
    void CountEightKilo(int count);

    Manager* manager;
    // UI thread; the null delegate until SetDelegate (and after SetDelegate(nullptr)).
    NullClientDelegate nullDelegate;
    IClientDelegate* delegate = &nullDelegate;
    AudioTapSlot audioTap; // UI sets, audio passes through
    RequestMessages* commands;
    ResponseMessages* responses;
    std::unique_ptr<CommunicationEngine> engine;

    // Message and object hand-over.
    UserMessagesList messageHistory;                       // UI thread
    ObjectsStaticQueue trash{50};                          // engine thread puts, Update frees
    StaticRing<ServiceMessageData> serviceNotices{50, 49}; // engine puts, UI takes
    ObjectsStaticQueue receivedMessages{100};              // engine puts, Update takes
    ObjectsStaticQueue outgoingMessages{10};               // UI puts, engine takes
    GuardedText channelPhotoPath;                          // both threads
    // The channel-event notices delivered by the engine steps, copied out of the
    // registry's record on the engine thread (the only thread that touches the record),
    // so Update hands the delegate a copy the engine cannot overwrite meanwhile.
    StaticRing<ChannelEventInfo> channelNotices{200, 200}; // engine puts, Update takes
    ChannelEventInfo channelNotice;                        // UI thread: the one handed out

    // Identity and owned helpers.
    Versions versions;
    std::unique_ptr<TextLocalizer> textLocalizer;
    std::unique_ptr<Groups> groups;
    std::unique_ptr<AutoTalk> autoTalk;

    // Clock: written by the audio thread (and by the keeper's fallback on the engine
    // thread while no stream runs), read everywhere.
    AudioClock audioClock;
    AudioClockKeeper clockKeeper{audioClock};
    // UI thread timers on the audio clock.
    someTimer sessionClock;
    someTimer channelClock;
    someTimer talkDebounce;
    someTimer positionTimer;

    // Run-time options: written by the UI thread, read by the thread named.
    std::atomic<bool> playThru{false};            // audio
    std::atomic<bool> cueSounds{true};            // audio, UI
    std::atomic<bool> messageFeed{false};         // UI
    std::atomic<bool> userUpdatesDisabled{false}; // engine
    std::atomic<bool> flushQueueWhenTalk{true};   // audio
    int positionMode = 0;                         // UI
    int positionPeriod = 0;                       // UI, seconds
    Text positionText;                            // UI
    bool textDatabaseCheckPending = true;         // engine

    // Run-time state.
    bool reconnectArmed = false; // UI
    int reconnectCounter = -1;   // UI; -1 off
    std::atomic<bool> settingsChanged{false};
    // Talk flags: written by the UI thread and (talk allowed, at a channel join) the
    // engine thread.
    std::atomic<bool> talkAllowed{true};
    std::atomic<bool> talking{false};
    std::atomic<bool> talkRequested{false};
    std::atomic<bool> talkPressed{false};
    std::atomic<int> talkingId{-1};          // engine writes, UI reads
    std::atomic<float> signalStrength{0.0f}; // engine writes, UI reads
    std::atomic<int> lowestChannel{100};     // engine writes, UI reads
    std::atomic<int> highestChannel{1999};
    std::atomic<int> serverTimeDelta{0};
    int codecIndex = 0; // engine thread (the UI thread at construction)

    // Audio path: the device rate and gains are set on the UI thread (or the thread
    // opening the stream) before or between streams; the rest belongs to the audio
    // thread once the stream runs.
    std::atomic<int> deviceRate{0};
    std::atomic<float> inputGain{1.0f};
    std::atomic<float> outputGain{1.0f};
    bool lastSending = false;
    float smoothingGain = 0.0f;
    // The block's 8000 Hz sample count, and the fraction of a sample carried to the
    // next block so the long-run rate is exactly 8000 Hz.
    int blockEightKilo = 0;
    int eightKiloRemainder = 0;
    AudioResampler inputResampler;
    AudioResampler outputResampler;
    AudioResampler replayResampler;
    AudioData work;         // 441000 samples, 8000 Hz counts and cue reads
    AudioData scratch;      // 176400 samples at the device rate
    AudioData playThruCopy; // 44100 samples: the last microphone block sent
    AudioData view;         // the caller's block
    AudioBuffer cueRing;    // UI thread puts, audio thread takes
    AudioBufferTrail microphoneTrail;
    AudioBuffer replayRing;
    std::atomic<bool> replayOn{false}; // UI sets, audio clears
    // Zeros added at the last talk end, for Update to report (the audio thread prints
    // nothing): written by the audio thread, taken by the UI thread.
    std::atomic<int> paddingReport{0};
    AudioSignalNewEvent newEventTone;
    AudioSignalStartTalk startTone;
    AudioSignalAckTalk ackTone;
    AudioSignalEndTalk endTone;
    AudioData onlineSound;
    AudioData smileySounds[7];
    AudioData messageSound;
};
}
