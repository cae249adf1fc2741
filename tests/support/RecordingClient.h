/*
 * Stands in for the client interface with plain data: a test fills the public fields, runs the
 * code under test, then looks at `calls` and at the fields the calls changed. Operations that act
 * add their line through Record, while plain reads such as GetPeopleName leave none. Many blocking
 * operations share Answer, which waits on the stall, records the call and takes its result from
 * `blockingResult` and `refused`; the administration record has flags of its own. Setters,
 * messages and groups work on the same fields that the reads answer from, with no thread or
 * network behind them.
 */
#pragma once
#include "IClient.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A fake engine for the desktop client's tests. Every call is recorded as one line in
// `calls`: the operation's name, then its arguments in brackets, separated by ", "
// ("SetChannel(1234)", "WriteSetting(ui.favourites, 1,2)", "TalkStart"). Reads answer
// from the public fields, which a test sets; settings and groups behave like a small
// in-memory store, so a window that writes and reads back sees what it wrote.
class RecordingClient : public Vokeri::IClient
{
public:
    // `users` keeps the order of adding, and GroupsGetGroupUserID counts its index in that order.
    struct StoredGroup
    {
        int id = 0;
        std::string name;
        std::vector<int> users;
    };

    // In the order of recording, which is not always the order of calling: a call held by the
    // stall gets its line only when it goes on.
    std::vector<std::string> calls;

    // A service that does not answer: while closed, the people's details, the own record
    // and every blocking operation wait until it opens (the calls of a thread that
    // stands in for a stalled web request). A call on the thread that closed it, the
    // test's UI thread, would hang the test: it returns at once instead and is counted,
    // so a test sees a window that would have frozen.
    class Stall
    {
    public:
        // A copied client keeps its own stall, open.
        Stall() = default;
        // Written out because a mutex and a condition variable cannot be copied; without it
        // RecordingClient could not be copied either.
        Stall(const Stall&) {}
        // Leaves the target as it is: a closed stall stays closed, and the threads waiting on it
        // go on waiting.
        Stall& operator=(const Stall&) { return *this; }

        void Close()
        {
            std::lock_guard<std::mutex> guard(mutex);
            closed = true;
            // Taken anew at each Close, so Wait lets through the thread that closed last.
            closer = std::this_thread::get_id();
        }
        void Open()
        {
            std::lock_guard<std::mutex> guard(mutex);
            closed = false;
            // Wakes all waiters, not one: several threads may be held in different calls at the
            // same time.
            opened.notify_all();
        }
        void Wait()
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Counts only while closed. After Open, a call from the same thread falls through to
            // the wait below, whose condition already holds, and returns without being counted.
            if (closed && std::this_thread::get_id() == closer)
            {
                ++closerWaits;
                return;
            }
            // The condition is tested again at each wake-up, so a spurious one does not let the
            // call through, nor does an Open that is followed by another Close before this thread
            // gets the lock.
            opened.wait(lock, [this] { return !closed; });
        }
        // Calls that would have waited on the closing thread.
        int CloserWaits()
        {
            std::lock_guard<std::mutex> guard(mutex);
            return closerWaits;
        }

    private:
        std::mutex mutex;
        std::condition_variable opened;
        bool closed = false;
        std::thread::id closer;
        // A running total: neither Close nor Open sets it back, so a test with several stalls
        // compares it before and after.
        int closerWaits = 0;
    };
    Stall stall;

    // Answers
    std::map<std::string, std::string> settings;
    std::string userName, password;
    // ReadSessionInfo hands out all of it but `reserved`.
    Vokeri::SessionInfo session;
    Vokeri::ChannelInfo channel;                 // ReadChannelInfo() of the current channel
    bool channelReadable = true;                 // ReadChannelInfo()'s answer
    std::map<int, Vokeri::ChannelInfo> channels; // ReadChannelInfo(number, ...)
    Vokeri::UserInfo ownUser;
    bool ownUserReadable = true; // ReadUserInfo's answer
    // The details by person id. `ownUser` is separate: ReadUserInfo does not look here, so a test
    // that needs the own person in both places fills both.
    std::map<int, Vokeri::UserInfo> people;
    // GetPeopleName's answer where it differs from the details (the engine's "[id]" for a
    // person whose details it has not loaded yet).
    std::map<int, std::string> heldNames;
    Vokeri::PeopleSet seenUsers;
    int talkingId = -1; // -1: nobody talks
    float outputVolume = 1.0f, inputVolume = 1.0f;
    float outputLevel = 0.0f, inputLevel = 0.0f, receiveBufferLevel = 0.0f;
    int credits = 0;
    int administrationAccessResult = 0;
    Vokeri::ChannelAdminPermission permission;
    Vokeri::AdministrationSettings administration;
    bool administrationResult = true;      // of reading and writing the record
    bool writeAdministrationResult = true; // of writing it alone
    std::string administrationMessage = "OK";
    Vokeri::AutoTalkInfo autoTalk;
    float autoTalkLevel = 0.0f;
    int sessionConnectedTime = -1, channelConnectedTime = -1;
    int lastMessageSamples = 0;
    int userId = 0;
    std::string channelImagePath, channelPhotoPath, temporaryFolder = "/tmp";
    std::vector<Vokeri::ServiceMessageData> serviceMessages;
    std::vector<Vokeri::UserMessageData> messages;
    std::vector<StoredGroup> groups;
    std::vector<int> enabledServices;
    // False makes every operation that goes through Answer fail, whatever `refused` holds.
    bool blockingResult = true;    // answer of every other blocking operation
    // The bare name, as Answer gets it, without brackets or arguments: "PerformUrl" refuses both
    // forms of that call. ReadAdministration and WriteAdministration do not look here but at their
    // own two flags.
    std::set<std::string> refused; // names of blocking operations that answer false
    std::string registrationError;
    Vokeri::UserAccountSettings registeredAccount; // the last NewUserRegistration's
    std::string changedPassword;                   // the last ChangePassword's
    std::string performUrlReply;
    std::map<std::string, std::string> translations; // Localize: whole text -> translation
    std::string database;                            // the last LocalizeSetup's text
    // Only kept, never called or deleted here: a test that wants a callback makes it through this
    // pointer itself.
    Vokeri::IClientDelegate* delegate = nullptr;
    Vokeri::IClientAudioDelegate* audioDelegate = nullptr;

    // Queries
    bool Called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    // Calls whose line starts with `prefix`.
    int Count(const std::string& prefix) const
    {
        // Compares the start of the line only, so Count("SetChannel") also takes in
        // "SetChannelSubScription(true)"; Count("SetChannel(") counts the channel changes alone.
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
    }
    // Forgets the lines only. Settings, groups, messages and the stall's count stay as the calls
    // left them.
    void Clear() { calls.clear(); }

    // Settings
    bool ReadSetting(const char* key, std::string& value) override
    {
        // A missing key empties `value` as well as answering false, so a default that the caller
        // put there beforehand is lost.
        auto found = settings.find(key);
        value = found == settings.end() ? std::string() : found->second;
        return found != settings.end();
    }
    bool WriteSetting(const char* key, std::string& value) override
    {
        Record("WriteSetting", key, value);
        settings[key] = value;
        return true;
    }
    // emplace does nothing when the key exists, so a default never replaces a value set earlier.
    // It leaves no line in `calls` either, unlike WriteSetting.
    void WriteDefaultSetting(const char* key, std::string& value) override { settings.emplace(key, value); }
    void ApplyRuntimeSettings() override { Record("ApplyRuntimeSettings"); }
    void SetNameAndPassword(std::string name, std::string newPassword) override
    {
        Record("SetNameAndPassword", name); // the password is never recorded
        userName = name;
        password = newPassword;
    }
    void GetNameAndPassword(std::string& name, std::string& currentPassword) override
    {
        name = userName;
        currentPassword = password;
    }

    // Connection
    void Connect() override { Record("Connect"); }
    void Disconnect() override { Record("Disconnect"); }
    void AbandonWebRequests() override { Record("AbandonWebRequests"); }
    bool ChangePassword(std::string& newPassword) override
    {
        // Set before Answer, so it holds the new text even while the call is stalled and when the
        // answer is false.
        changedPassword = newPassword; // kept for the test, never recorded
        return Answer("ChangePassword");
    }
    bool ChangeEmail(std::string& mail) override { return Answer("ChangeEmail", mail); }

    // Channels and talk
    void SetChannel(int number) override { Record("SetChannel", number); }
    void ChannelSearchForward() override { Record("ChannelSearchForward"); }
    void ChannelSearchBackward() override { Record("ChannelSearchBackward"); }
    void TalkStart() override { Record("TalkStart"); }
    void TalkEnd() override { Record("TalkEnd"); }

    // Pumps
    void SetDelegate(Vokeri::IClientDelegate* newDelegate) override
    {
        Record("SetDelegate");
        delegate = newDelegate;
    }
    // The pumps do nothing: no state changes and no delegate call comes from them, however often a
    // window's timer runs them.
    void Update() override {}
    void ThreadUpdate() override {}

    // Audio
    void SetAudioInfo(int rate, int frames) override { Record("SetAudioInfo", rate, frames); }
    // Leaves the samples as they came in.
    void AudioProcess(float*, int) override {}

    // People, meters and volumes
    bool GetPeopleName(int id, std::string& name) override
    {
        // A held name wins over the details. This call does not wait on the stall, though
        // GetPeopleInfo does: a name can be had at once while the details are still on their way.
        auto held = heldNames.find(id);
        if (held != heldNames.end())
        {
            name = held->second;
            return true;
        }
        auto found = people.find(id);
        if (found == people.end())
            return false;
        name = found->second.name;
        return true;
    }
    bool GetPeopleInfo(int id, Vokeri::UserInfo& info) override
    {
        // The wait comes before the look-up, so the answer is what `people` holds when the stall
        // opens, not when the call began.
        stall.Wait();
        auto found = people.find(id);
        if (found == people.end())
            return false;
        info = found->second;
        return true;
    }
    bool ReadTalkingID(int& id) override
    {
        // Any negative id counts as nobody, and `id` then keeps the caller's value.
        if (talkingId < 0)
            return false;
        id = talkingId;
        return true;
    }
    void SetOutputVolume(float gain) override
    {
        Record("SetOutputVolume", gain);
        // Kept as given, without limiting it to a range, and GetOutputVolume gives it back.
        outputVolume = gain;
    }
    void SetInputVolume(float gain) override
    {
        Record("SetInputVolume", gain);
        inputVolume = gain;
    }
    float GetOutputVolume() override { return outputVolume; }
    float GetInputVolume() override { return inputVolume; }
    float GetOutputLevel() override { return outputLevel; }
    float GetInputLevel() override { return inputLevel; }
    float GetReceiveBufferLevel() override { return receiveBufferLevel; }

    // Account and administration
    bool NewUserRegistration(Vokeri::UserAccountSettings& account, std::string& error) override
    {
        // Filled in whatever the answer is. A test of a failed registration therefore sets both
        // this text and a false answer; the text alone does not make the call fail.
        error = registrationError;
        registeredAccount = account;
        // Only the account's name goes into the line; the rest is in `registeredAccount`.
        return Answer("NewUserRegistration", account.name);
    }
    int GetCredits() override { return credits; }
    int ReadAdministrationAccess(Vokeri::ChannelAdminPermission& access) override
    {
        // Waiting first means that a stalled call has no line yet: a test that finds one knows the
        // call got past the stall.
        stall.Wait();
        Record("ReadAdministrationAccess");
        // The permission is handed out whatever the result code is, so a test can pair any code
        // with any permission.
        access = permission;
        return administrationAccessResult;
    }
    bool AcquireAdministration(std::string& message) override
    {
        // Like the other calls with a message, this gives the text on success and on failure
        // alike.
        message = administrationMessage;
        return Answer("AcquireAdministration");
    }
    bool ReleaseAdministration(std::string& message) override
    {
        message = administrationMessage;
        return Answer("ReleaseAdministration");
    }
    bool ReadAdministration(Vokeri::AdministrationSettings& settingsRead, std::string& message) override
    {
        stall.Wait();
        Record("ReadAdministration");
        message = administrationMessage;
        // On failure the caller's record stays untouched, though the message has been set.
        if (administrationResult)
            settingsRead = administration;
        return administrationResult;
    }
    bool WriteAdministration(Vokeri::AdministrationSettings& written, std::string& message) override
    {
        stall.Wait();
        Record("WriteAdministration");
        message = administrationMessage;
        // A refused write leaves the stored record alone, so the next ReadAdministration still
        // gives the old one. With `writeAdministrationResult` alone false, reading works and only
        // saving fails.
        if (administrationResult && writeAdministrationResult)
            administration = written;
        return administrationResult && writeAdministrationResult;
    }

    // Information
    void ReadSessionInfo(Vokeri::SessionInfo& info) override
    {
        // The caller's `reserved` is put back after the copy, which would otherwise overwrite it
        // with the one in `session`.
        int reserved = info.reserved;
        info = session;
        info.reserved = reserved;
    }
    void SendBreakEvent(int smiley) override { Record("SendBreakEvent", smiley); }
    void SetNoDisturbStatus(bool on) override { Record("SetNoDisturbStatus", on); }
    bool GetChannelImagePath(std::string& path) override
    {
        // An empty path stands for no image: the answer is false, and the caller's path has been
        // emptied.
        path = channelImagePath;
        return !path.empty();
    }
    bool ReadChannelInfo(Vokeri::ChannelInfo& info) override
    {
        // SetChannel does not touch `channel`: a test that follows a channel change sets the new
        // record itself.
        if (channelReadable)
            info = channel;
        return channelReadable;
    }
    bool ReadChannelInfo(int number, Vokeri::ChannelInfo& info) override
    {
        // Looks in `channels` alone; neither `channel` nor `channelReadable` plays a part in this
        // form.
        auto found = channels.find(number);
        if (found == channels.end())
            return false;
        info = found->second;
        return true;
    }
    bool ReadUserInfo(Vokeri::UserInfo& info) override
    {
        // Comes before the readable check, so a failing read waits on a closed stall too.
        stall.Wait();
        if (!ownUserReadable)
            return false;
        info = ownUser;
        return true;
    }
    bool ReadSeenUsers(Vokeri::PeopleSet& set) override
    {
        // True even for an empty set: having seen nobody is not a failure.
        set = seenUsers;
        return true;
    }
    void SetVersions(const char* name, const char* version, const char* deviceId) override
    {
        Record("SetVersions", name, version, deviceId);
    }

    // Voice activation and clocks
    void ReadAutoTalk(Vokeri::AutoTalkInfo& info) override { info = autoTalk; }
    void ApplyAutoTalk(Vokeri::AutoTalkInfo& info) override
    {
        // The line shows only whether it is on, as "ApplyAutoTalk(true)"; the whole record is kept
        // and comes back from ReadAutoTalk.
        Record("ApplyAutoTalk", info.on);
        autoTalk = info;
    }
    float GetAutoTalkLevel() override { return autoTalkLevel; }
    int GetSessionConnectedTime() override { return sessionConnectedTime; }
    int GetChannelConnectedTime() override { return channelConnectedTime; }
    int PlayLastMessage() override
    {
        Record("PlayLastMessage");
        return lastMessageSamples;
    }
    void SetAudioDelegate(Vokeri::IClientAudioDelegate* newDelegate) override
    {
        // Recorded as whether there is a delegate, since an address would differ from run to run:
        // taking it away gives "SetAudioDelegate(false)".
        Record("SetAudioDelegate", newDelegate != nullptr);
        audioDelegate = newDelegate;
    }

    // Positions, pictures and photos
    void PostActualGPSCoordinates(std::string& position) override { Record("PostActualGPSCoordinates", position); }
    int GetUserID() override { return userId; }
    bool SendImageForUser(std::string& path) override { return Answer("SendImageForUser", path); }
    bool SendImageForChannel(int kind, std::string& path) override { return Answer("SendImageForChannel", kind, path); }
    // Records the number only and stores nothing: `channel` and `channels` keep their old records
    // even when the answer is true.
    bool WriteChannelInfos(Vokeri::ChannelInfo& info) override { return Answer("WriteChannelInfos", info.number); }
    bool PostChannelPhoto(std::string& path) override { return Answer("PostChannelPhoto", path); }
    bool ReadChannelPhoto(std::string& path) override
    {
        path = channelPhotoPath;
        return !path.empty();
    }
    void ReadSystemTemporaryFolder(std::string& path) override { path = temporaryFolder; }

    // Localisation: a text of `translations` comes back as its translation, any other
    // text as it went in.
    void Localize(std::string& text, std::string& out) override
    {
        // The whole text must match, including case and spaces; a part of a longer text is not
        // translated.
        auto found = translations.find(text);
        out = found == translations.end() ? text : found->second;
    }
    void LocalizeSetup(std::string& xml) override
    {
        Record("LocalizeSetup");
        // Kept but not parsed: Localize answers from `translations`, whatever this text holds.
        database = xml;
    }

    // Services
    void OverrideStartupChannel(int number) override { Record("OverrideStartupChannel", number); }
    bool PerformUrl(std::string& url) override { return Answer("PerformUrl", url); }
    bool PerformUrl(std::string& host, int port, std::string& prefix, std::string& script, std::string& reply) override
    {
        // The reply is set before the wait and even when the call is refused, so the result alone
        // tells success from failure.
        reply = performUrlReply;
        return Answer("PerformUrl", host, port, prefix, script);
    }
    bool FetchServiceMessage(Vokeri::ServiceMessageData& notice) override
    {
        // Each notice is handed out once, oldest first, and a caller that loops until false
        // empties the list.
        if (serviceMessages.empty())
            return false;
        notice = serviceMessages.front();
        serviceMessages.erase(serviceMessages.begin());
        return true;
    }

    // Messages
    void SeenPeopleClear() override { Record("SeenPeopleClear"); }
    // Sending adds nothing to `messages`, which holds only what the test put there.
    void SendUserMessage(std::string& text, int user) override { Record("SendUserMessage", text, user); }
    void SendUserInvitation(int user) override { Record("SendUserInvitation", user); }
    void SendGroupMessage(std::string& text, int group) override { Record("SendGroupMessage", text, group); }
    void SendGroupInvitation(int group) override { Record("SendGroupInvitation", group); }
    int UserMessagesListCount() override { return int(messages.size()); }
    int UserMessagesListUnreadCount() override
    {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [](const Vokeri::UserMessageData& message) { return !message.read; }));
    }
    bool UserMessagesListRead(int index, Vokeri::UserMessageData& message) override
    {
        // An index outside the list answers false and leaves `message` as it was.
        if (index < 0 || index >= int(messages.size()))
            return false;
        message = messages[size_t(index)];
        return true;
    }
    void UserMessagesListWasRead(int index) override
    {
        // Recorded before the range check, so a call with a wrong index still shows in `calls`
        // though it changes nothing.
        Record("UserMessagesListWasRead", index);
        if (index >= 0 && index < int(messages.size()))
            messages[size_t(index)].read = true;
    }
    void UserMessagesListClear() override
    {
        Record("UserMessagesListClear");
        messages.clear();
    }
    void UserMessagesListAllWereRead() override
    {
        Record("UserMessagesListAllWereRead");
        for (auto& message : messages)
            message.read = true;
    }

    // Groups: a list of stored groups in `groups`, by position and by id.
    int GroupsGetGroupsCount() override { return int(groups.size()); }
    int GroupsGetGroupID(int index) override
    {
        // The answer is -1 for a position outside the list, while GroupsGetGroupUserID below
        // answers 0 in that case.
        return index >= 0 && index < int(groups.size()) ? groups[size_t(index)].id : -1;
    }
    bool GroupsHasGroupID(int id) override { return FindGroup(id) != nullptr; }
    void GroupsGetGroupName(int id, std::string& name) override
    {
        StoredGroup* group = FindGroup(id);
        // An unknown id gives an empty name, the same as a group without a name; GroupsHasGroupID
        // tells the two apart.
        name = group ? group->name : std::string();
    }
    void GroupsSetGroupName(int id, std::string& name) override
    {
        Record("GroupsSetGroupName", id, name);
        if (StoredGroup* group = FindGroup(id))
            group->name = name;
    }
    int GroupsCreateGroup(std::string& name) override
    {
        Record("GroupsCreateGroup", name);
        // New ids start at 100 and lie above every id in use: with groups 3 and 7 the next is 100,
        // with 100 and 120 it is 121. The id of a deleted group can come back when it was the
        // highest.
        int id = 100;
        for (const auto& group : groups)
            id = std::max(id, group.id + 1);
        groups.push_back({id, name, {}});
        return id;
    }
    void GroupsDeleteGroup(int id) override
    {
        Record("GroupsDeleteGroup", id);
        // Removes every group with the id and does nothing when there is none; the groups after it
        // move up one position, so indexes read earlier no longer fit.
        groups.erase(
            std::remove_if(groups.begin(), groups.end(), [id](const StoredGroup& group) { return group.id == id; }),
            groups.end());
    }
    int GroupsGetGroupUsersCount(int id) override
    {
        StoredGroup* group = FindGroup(id);
        return group ? int(group->users.size()) : 0;
    }
    int GroupsGetGroupUserID(int id, int index) override
    {
        StoredGroup* group = FindGroup(id);
        if (!group || index < 0 || index >= int(group->users.size()))
            return 0;
        return group->users[size_t(index)];
    }
    void GroupsAddGroupUserID(int id, int user) override
    {
        Record("GroupsAddGroupUserID", id, user);
        StoredGroup* group = FindGroup(id);
        // A user is in a group once at most: adding again is recorded but leaves the list as it
        // is, as does adding to an unknown group.
        if (group && !GroupsHasGroupUserID(id, user))
            group->users.push_back(user);
    }
    void GroupsRemoveGroupUserID(int id, int user) override
    {
        Record("GroupsRemoveGroupUserID", id, user);
        // The others keep their order, and removing a user who is not there changes nothing.
        if (StoredGroup* group = FindGroup(id))
            group->users.erase(std::remove(group->users.begin(), group->users.end(), user), group->users.end());
    }
    bool GroupsHasGroupUserID(int id, int user) override
    {
        StoredGroup* group = FindGroup(id);
        return group && std::find(group->users.begin(), group->users.end(), user) != group->users.end();
    }
    // Changes to groups take effect in `groups` at once, without waiting for this call.
    bool GroupsSendUpdates() override { return Answer("GroupsSendUpdates"); }

    // Account modes and services
    bool ChangeMessagesRxMode(int mode) override { return Answer("ChangeMessagesRxMode", mode); }
    bool ChangeMessagesPushNotifications(bool on) override { return Answer("ChangeMessagesPushNotifications", on); }
    bool ChangeGpsRxMode(int mode) override { return Answer("ChangeGpsRxMode", mode); }
    bool ChangeImgRxMode(int mode) override { return Answer("ChangeImgRxMode", mode); }
    bool IsServiceEnabled(int service) override
    {
        // EnableService does not add to this list; the test fills it.
        return std::find(enabledServices.begin(), enabledServices.end(), service) != enabledServices.end();
    }
    bool EnableService(std::string& data) override { return Answer("EnableService", data); }
    bool BuyChannel(int number) override { return Answer("BuyChannel", number); }
    bool SetUserLocationFromAddress() override { return Answer("SetUserLocationFromAddress"); }
    bool GetCurrentCityFromGps() override { return Answer("GetCurrentCityFromGps"); }
    bool ReportUserAbuse(int user) override { return Answer("ReportUserAbuse", user); }
    bool CheckUserName(std::string& name) override { return Answer("CheckUserName", name); }
    bool CheckMail(std::string& mail) override { return Answer("CheckMail", mail); }
    bool RegisterForService(std::string service, Vokeri::ServiceMessageData&) override
    {
        // The notice is neither read nor filled in, and the line shows the service only.
        return Answer("RegisterForService", service);
    }
    bool CancelServiceRequestRegistration(std::string service) override
    {
        return Answer("CancelServiceRequestRegistration", service);
    }
    bool SetChannelSubScription(bool on, std::string& message) override
    {
        // The message comes from the same field as that of the administration calls.
        message = administrationMessage;
        return Answer("SetChannelSubScription", on);
    }

private:
    static std::string Text(const std::string& value) { return value; }
    // Needed beside the string form: a plain character pointer would otherwise convert to bool and
    // be recorded as "true". A null pointer becomes an empty text.
    static std::string Text(const char* value) { return value ? value : ""; }
    static std::string Text(bool value) { return value ? "true" : "false"; }
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(float value)
    {
        char text[32];
        // Six significant digits without trailing zeros, so lines are easy to write in a test:
        // 1.0f gives "1" and 0.1f gives "0.1", not the longer value the float really holds.
        snprintf(text, sizeof text, "%g", double(value));
        return text;
    }

    // A call without arguments is the bare name, with no empty brackets.
    void Record(const char* name) { calls.emplace_back(name); }
    // The first argument is apart from the rest so that each later one brings its own ", " before
    // it: SetAudioInfo with 44100 and 512 grows from "SetAudioInfo(44100" to "SetAudioInfo(44100,
    // 512" and is then closed. Texts go in unchanged, so a comma inside a message looks like a
    // separator. A new argument type needs a Text of its own.
    template <typename First, typename... Rest>
    void Record(const char* name, const First& first, const Rest&... rest)
    {
        std::string line = std::string(name) + "(" + Text(first);
        ((line += ", " + Text(rest)), ...);
        calls.push_back(line + ")");
    }
    // The common course of a blocking operation. The name must be the one that tests put in
    // `refused`, as it is both recorded and looked up. A refused call is recorded like any other;
    // only its answer differs.
    template <typename... Arguments>
    bool Answer(const char* name, const Arguments&... arguments)
    {
        // On the thread that closed the stall this returns at once, so the call is recorded and
        // answered while others still wait.
        stall.Wait();
        Record(name, arguments...);
        return blockingResult && refused.count(name) == 0;
    }

    // Gives the first group with the id, or null. The pointer goes into the vector and holds only
    // until a group is added or deleted, so callers use it at once and do not keep it.
    StoredGroup* FindGroup(int id)
    {
        for (auto& group : groups)
            if (group.id == id)
                return &group;
        return nullptr;
    }
};
