#pragma once
#include "ClientMessages.h"
#include "ObjectsStaticQueue.h"
#include "TransmissionData.h"
#include "someTimer.h"

#include <atomic>
#include <cstdint>

namespace Vokeri
{
class AudioBuffer;
class AudioCodec;
class BaseObject;
struct ChannelInfo;
struct ImageInfo;
struct PhpLoginData;
struct PhpSaveUserDetails;
struct UserMessageData;
class Text;

// The engine thread's state machine: once per engine step (ThreadStep, about 30 a
// second) it executes at most one command, sends pending voice, handles the push
// link's events and timers, and owns the session: log-in, joining channels, the push
// link and its keep-alive, talk control and the loading of people, pictures and
// messages. Every web request it makes is synchronous and blocks the engine thread.
//
// Source files: CommunicationEngine.cpp (construction, commands, log-in, channel
// change, log-out), CommunicationEnginePushLink.cpp (the step, the push link, talks,
// control frames, outgoing messages), CommunicationEngineData.cpp (people, pictures,
// messages).
//
// Threads: everything runs on the engine thread except where a member says otherwise.
class CommunicationEngine
{
public:
    // The facade must be registered with the registry first: every timer is bound to
    // its audio clock.
    CommunicationEngine();
    virtual ~CommunicationEngine();
    CommunicationEngine(const CommunicationEngine&) = delete;
    CommunicationEngine& operator=(const CommunicationEngine&) = delete;

    // ---- Commands, log-in and channel change (CommunicationEngine.cpp) ----
    void ProcessCommand(ClientMessages::tMessage& command);
    void Login();
    void Logout();
    // True only for a successful join.
    bool ChangeChannelTo(int channel);
    void RefreshChannel();
    // UI thread: the channel to join at the next log-in instead of the server's (0 none).
    void SetOverrideStartupChannel(int channel) { overrideStartChannel.store(channel); }
    // The talk reset: own talk off, channel free, no end mark, no sending.
    void ChannelShutdown();
    // UI thread or engine thread: saves the details with the session web API; on
    // success the reply's details replace the own people entry and private record.
    bool SaveAndUpdateUserDetails(PhpSaveUserDetails& details);
    // Any thread.
    bool IsConnected() const { return loggedIn.load(); }
    // Audio thread, once per block.
    bool HasToSendAudio() const { return hasToSendAudio.load(); }
    // Any thread that produces responses on behalf of the engine thread.
    void SendResponse(int code, int value);
    // UI thread: hands an object back for freeing on the engine thread.
    void TrashFromClient(BaseObject* object);

    // ---- The step, push link, keep-alive and talk (CommunicationEnginePushLink.cpp) ----
    void ThreadStep();
    void CheckMessagesFromPushServer();
    void KeepAliveCheck();
    void KeptAlive();
    void DataChannelOpened();
    void DataChannelOpenFailed();
    void GotTalkAck();
    void TransmissionTimeoutCheck();
    // Called by the push connection for every received voice frame.
    void TransmissionTimeoutReset();
    // True when sending was enabled.
    bool EnableSendAudio(bool on);
    void SwitchTalking(bool on, bool force);
    void TransmitAudio();
    // Audio thread: the talk ends at stream in's current absolute write count.
    void TriggerEndInputStream();
    // Called by the push connection for every frame written and block received.
    void TriggerNotifyDataRunning();
    bool IsTrasmissionDataMyUserID(tTransmissionData& frame);
    void FillTrasmissionDataZero(tTransmissionData& frame);
    void FillTrasmissionDataUserID(tTransmissionData& frame);
    void SendBreakMessage(int number);
    void PostActualGPSCoordinates();
    void SendDoNotDisturbStatus();
    void SendTalkYield();
    void CheckNewMessageFastNotify(int user);
    void ProcessAckExtra(int flag);

    // ---- Data loading (CommunicationEngineData.cpp) ----
    void LoadImage(ImageInfo* picture, int kind, int id);
    void LoadChannelImages(bool withPhonePlate);
    void LoadMissingUsers();
    void LoadMissingUsersIcons();
    void AddUserListNode(unsigned id, unsigned stamp, bool entered);
    void RefreshUsersList();
    void RetrieveChannelImage();
    void ReceivedPhotoUpdate(int sender);
    void PostPhotoUpdate();
    void CheckMessage();

private:
    // CommunicationEngine.cpp
    void ApplyLoginReply(PhpLoginData& reply);
    int StartChannelOf(const PhpLoginData& reply);
    void UpdateGroups(int signature);
    // The reply's own details text into the own people entry and private record.
    void ReadOwnDetails(const Text& details);
    void JoinedChannel(const ChannelInfo& record, bool stampChanged);
    void RefusedFull(int channel);
    // What a join shares with a "FULL" refusal: the channel made current, the push
    // link closed and marked down, the talk reset, the received audio flushed.
    void EnterChannel(int channel);
    // The channel's pictures, then responses 5 and 19.
    void AnnounceChannel(int channel);

    // CommunicationEnginePushLink.cpp
    void HandlePushEvent(const ClientMessages::tMessage& event);
    void OtherTalkBegan(int talker);
    void OtherTalkEnded();
    void ReopenPushLink();
    bool CountFailedOpening();
    bool RejoinForWholeRecord();
    void CountMissedAnswer();
    void SendPeriodicKeepAlive();
    void ReportSignal(double seconds);
    void DropUnsentAudio();
    void DiscardUpTo(AudioCodec& codec, AudioBuffer& streamIn, int64_t mark);
    void SendVoiceFrames(AudioCodec& codec, AudioBuffer& streamIn);
    uint32_t OwnUserId() const;
    void SendControl(uint8_t code);
    void SendOutgoingMessages();
    void SendOutgoingMessage(UserMessageData& message);

    // CommunicationEngineData.cpp
    void LoadChannelImage(int kind);
    void PeopleChanged();

    ResponseMessages* responseQueue;
    RequestMessages* commandQueue;
    bool talking = false;    // the own talk is on
    bool channelFree = true; // no other user is known to be talking
    int otherTalker = 0;     // id of the last other talker
    // Written by the engine thread, read by the audio thread once per block.
    std::atomic<bool> hasToSendAudio{false};
    uint32_t audioSequence = 0; // sequence number of the next voice frame
    // Written by the engine thread, read by any thread (the facade's reconnection).
    std::atomic<bool> loggedIn{false};
    bool pushLinkUp = false; // the push connection opened and the push log-in went out
    someTimer roundTrip;     // stopwatch since the last periodic keep-alive
    someTimer keepAlivePeriod;
    someTimer keepAliveAnswer;
    someTimer talkerTimeout;
    someTimer watchdog;
    someTimer talkAcknowledgement; // stopwatch since the own talk start
    someTimer dataRunning;
    int misses = 0;              // keep-alive answers missed in a row
    bool openingPending = false; // the push link was opened and has not answered yet
    int failedOpenings = 0;      // push link openings refused or timed out in a row
    // Written by the UI thread, read and cleared by the engine thread at log-in.
    std::atomic<int> overrideStartChannel{0};
    int framesBeforeAcknowledgement = 0;
    bool acknowledged = false;
    // Absolute write position of stream in at which the current talk ends; -1 none.
    // Written by the audio thread, read and cleared by the engine thread.
    std::atomic<int64_t> endMark{-1};
    bool awaitingFirstAnswer = false;
    bool awaitingAcknowledgement = false;
    ObjectsStaticQueue trash{100}; // UI thread puts, engine thread frees
};
} // namespace Vokeri
