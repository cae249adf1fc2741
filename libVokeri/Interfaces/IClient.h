#pragma once
#include "AdministrationSettings.h"
#include "AutoTalkInfo.h"
#include "ChannelAdminPermission.h"
#include "ChannelInfo.h"
#include "IClientAudioDelegate.h"
#include "IClientDelegate.h"
#include "PeopleSet.h"
#include "ServiceMessageData.h"
#include "SessionInfo.h"
#include "UserAccountSettings.h"
#include "UserInfo.h"
#include "UserMessageData.h"

#include <string>

namespace Vokeri
{
// The engine as the desktop client sees it. Records and strings belong to the caller:
// the engine copies into or out of them and keeps no reference. A boolean result means
// success; ReadAdministrationAccess alone returns a code (0 success). Operations that
// need the engine thread queue a command and return at once, their outcome arriving as
// a delegate call through Update. "Blocking" operations send one web request on the
// caller's thread and return when it is answered or has timed out.
//
// Threads: every operation runs on the UI thread except ThreadUpdate (engine thread),
// AudioProcess (audio thread), SetAudioInfo (the thread opening the sound stream), and
// TalkStart/TalkEnd, which voice activation also calls on the engine thread. Blocking
// operations may also run on a thread of the caller's that waits for them in place of
// the UI thread, one such call at a time per thread; a channel search then tunes from
// that thread.
// Order: Create; SetDelegate and SetVersions before the first Update; Connect; at exit
// stop the engine thread and the sound stream, then delete the facade.
class IClient
{
public:
    // Constructs the one engine facade; called once at start-up, deleted once at exit.
    static IClient* Create();
    // Deleting the facade deletes the engine.
    virtual ~IClient() = default;

    // Settings
    virtual bool ReadSetting(const char* key, std::string& value) = 0;         // empty when absent
    virtual bool WriteSetting(const char* key, std::string& value) = 0;        // rewrites the file
    virtual void WriteDefaultSetting(const char* key, std::string& value) = 0; // only when absent
    virtual void ApplyRuntimeSettings() = 0;
    // What keeps the settings from being kept this run, as a sentence for the user;
    // false when nothing does or it was given already (once a run).
    virtual bool TakeSettingsTrouble(std::string& text)
    {
        (void)text;
        return false;
    }
    // A new name empties the caches of the old account.
    virtual void SetNameAndPassword(std::string name, std::string password) = 0;
    virtual void GetNameAndPassword(std::string& name, std::string& password) = 0;

    // Connection
    virtual void Connect() = 0;    // arms automatic reconnection, queues the log-in
    virtual void Disconnect() = 0; // disarms it, queues the log-out
    // The program is ending without waiting: web posts in flight fail at once, and so
    // does every later one, on every thread of the process. Any thread.
    virtual void AbandonWebRequests() = 0;
    virtual bool ChangePassword(std::string& password) = 0; // blocking
    virtual bool ChangeEmail(std::string& mail) = 0;        // blocking

    // Channels and talk
    virtual void SetChannel(int channel) = 0; // clamped into the session's range
    virtual void ChannelSearchForward() = 0;  // blocking, then tunes as SetChannel does
    virtual void ChannelSearchBackward() = 0; // blocking, then tunes as SetChannel does
    virtual void TalkStart() = 0;             // debounced; or asks the talker to yield
    virtual void TalkEnd() = 0;

    // Pumps
    // Set before the first Update, which calls it without a null check.
    virtual void SetDelegate(IClientDelegate* delegate) = 0;
    virtual void Update() = 0;       // UI thread, every 1/30 s
    virtual void ThreadUpdate() = 0; // engine thread, every 1/30 s

    // Audio
    virtual void SetAudioInfo(int rate, int frames) = 0;
    // Audio thread: one mono block in place; advances the audio clock.
    virtual void AudioProcess(float* samples, int count) = 0;

    // People, meters and volumes
    virtual bool GetPeopleName(int id, std::string& name) = 0;
    virtual bool GetPeopleInfo(int id, UserInfo& info) = 0; // may block for missing details
    virtual bool ReadTalkingID(int& id) = 0;                // false, id untouched, when nobody talks
    virtual void SetOutputVolume(float gain) = 0;
    virtual void SetInputVolume(float gain) = 0;
    virtual float GetOutputVolume() = 0;
    virtual float GetInputVolume() = 0;
    virtual float GetOutputLevel() = 0;        // 0..1
    virtual float GetInputLevel() = 0;         // 0..1
    virtual float GetReceiveBufferLevel() = 0; // 0..1

    // Account and administration
    virtual bool NewUserRegistration(UserAccountSettings& account, std::string& error) = 0; // blocking
    virtual int GetCredits() = 0;
    virtual int ReadAdministrationAccess(ChannelAdminPermission& permission) = 0;                 // blocking; 0 success
    virtual bool AcquireAdministration(std::string& message) = 0;                                 // blocking
    virtual bool ReleaseAdministration(std::string& message) = 0;                                 // blocking
    virtual bool ReadAdministration(AdministrationSettings& settings, std::string& message) = 0;  // blocking
    virtual bool WriteAdministration(AdministrationSettings& settings, std::string& message) = 0; // blocking

    // Information
    virtual void ReadSessionInfo(SessionInfo& info) = 0;
    virtual void SendBreakEvent(int smiley) = 0;
    virtual void SetNoDisturbStatus(bool on) = 0;
    // False, and a fetch queued, when the header picture is not cached.
    virtual bool GetChannelImagePath(std::string& path) = 0;
    virtual bool ReadChannelInfo(ChannelInfo& info) = 0; // the current channel
    // False, info untouched, for a channel that is not cached.
    virtual bool ReadChannelInfo(int channel, ChannelInfo& info) = 0;
    virtual bool ReadUserInfo(UserInfo& info) = 0; // the own record
    virtual bool ReadSeenUsers(PeopleSet& set) = 0;
    virtual void SetVersions(const char* name, const char* version, const char* deviceId) = 0;

    // Voice activation and clocks
    virtual void ReadAutoTalk(AutoTalkInfo& info) = 0;
    virtual void ApplyAutoTalk(AutoTalkInfo& info) = 0;
    virtual float GetAutoTalkLevel() = 0;
    virtual int GetSessionConnectedTime() = 0; // whole seconds; -1 when logged out
    virtual int GetChannelConnectedTime() = 0; // whole seconds; -1 without a confirmed push link
    virtual int PlayLastMessage() = 0;         // samples to replay; 0 for nothing
    // UI thread; null: none. Returns only once the audio thread has left the previous
    // tap (it waits for at most the tap call under way), so the caller may destroy that
    // tap as soon as this returns.
    virtual void SetAudioDelegate(IClientAudioDelegate* delegate) = 0;

    // Positions, pictures and photos
    virtual void PostActualGPSCoordinates(std::string& position) = 0;
    virtual int GetUserID() = 0;                                       // 0 before the first log-in
    virtual bool SendImageForUser(std::string& path) = 0;              // blocking
    virtual bool SendImageForChannel(int kind, std::string& path) = 0; // blocking
    virtual bool WriteChannelInfos(ChannelInfo& info) = 0;
    virtual bool PostChannelPhoto(std::string& path) = 0; // queued
    virtual bool ReadChannelPhoto(std::string& path) = 0; // false when none
    virtual void ReadSystemTemporaryFolder(std::string& path) = 0;

    // Localisation
    virtual void Localize(std::string& text, std::string& out) = 0;
    virtual void LocalizeSetup(std::string& xml) = 0;

    // Services
    virtual void OverrideStartupChannel(int channel) = 0; // once, at the next log-in
    virtual bool PerformUrl(std::string& url) = 0;
    virtual bool PerformUrl(std::string& host, int port, std::string& prefix, std::string& script,
                            std::string& reply) = 0;                  // blocking
    virtual bool FetchServiceMessage(ServiceMessageData& notice) = 0; // the oldest; false when none

    // Messages
    virtual void SeenPeopleClear() = 0;
    virtual void SendUserMessage(std::string& text, int user) = 0;
    virtual void SendUserInvitation(int user) = 0;
    virtual void SendGroupMessage(std::string& text, int group) = 0;
    virtual void SendGroupInvitation(int group) = 0;
    virtual int UserMessagesListCount() = 0;
    virtual int UserMessagesListUnreadCount() = 0;
    virtual bool UserMessagesListRead(int index, UserMessageData& message) = 0; // false out of range
    virtual void UserMessagesListWasRead(int index) = 0;
    virtual void UserMessagesListClear() = 0;
    virtual void UserMessagesListAllWereRead() = 0;

    // Groups
    virtual int GroupsGetGroupsCount() = 0; // the two virtual groups included
    virtual int GroupsGetGroupID(int index) = 0;
    virtual bool GroupsHasGroupID(int id) = 0;
    virtual void GroupsGetGroupName(int id, std::string& name) = 0;
    virtual void GroupsSetGroupName(int id, std::string& name) = 0;
    virtual int GroupsCreateGroup(std::string& name) = 0;
    virtual void GroupsDeleteGroup(int id) = 0;
    virtual int GroupsGetGroupUsersCount(int id) = 0;
    virtual int GroupsGetGroupUserID(int id, int index) = 0;
    virtual void GroupsAddGroupUserID(int id, int user) = 0;
    virtual void GroupsRemoveGroupUserID(int id, int user) = 0;
    virtual bool GroupsHasGroupUserID(int id, int user) = 0;
    virtual bool GroupsSendUpdates() = 0; // blocking

    // Account modes and services, all blocking
    virtual bool ChangeMessagesRxMode(int mode) = 0;
    virtual bool ChangeMessagesPushNotifications(bool on) = 0;
    virtual bool ChangeGpsRxMode(int mode) = 0;
    virtual bool ChangeImgRxMode(int mode) = 0;
    virtual bool IsServiceEnabled(int service) = 0;    // not blocking: flags 0 to 5 from the log-in
    virtual bool EnableService(std::string& data) = 0; // reconnects on success
    virtual bool BuyChannel(int channel) = 0;          // reconnects on success
    virtual bool SetUserLocationFromAddress() = 0;
    virtual bool GetCurrentCityFromGps() = 0;
    virtual bool ReportUserAbuse(int user) = 0;
    virtual bool CheckUserName(std::string& name) = 0;
    virtual bool CheckMail(std::string& mail) = 0;
    virtual bool RegisterForService(std::string service, ServiceMessageData& notice) = 0;
    virtual bool CancelServiceRequestRegistration(std::string service) = 0;
    virtual bool SetChannelSubScription(bool on, std::string& message) = 0;
};
}
