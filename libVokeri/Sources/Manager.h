#pragma once
#include "ChannelEventInfo.h"
#include "ClientMessages.h"
#include "CodecSlot.h"

#include <atomic>
#include <memory>

namespace Vokeri
{
class AudioBuffer;
class AudioBufferTrigStream;
class AudioCodec;
class AudioLevel;
class ChannelEvents;
class ChannelsList;
class Client;
class CommunicationEngine;
class Documents;
class EnginePushHost;
class PhpRequestes;
class PushServerConnection;
class Settings;
class User;

// The process-wide registry of the engine's shared objects: every engine class reaches
// the others through Manager::Get() instead of holding pointers of its own. It is made
// by the first Get (the facade's constructor, on the UI thread, before the engine
// thread and the sound stream start) and lives until the process ends; later Gets from
// any thread only read the instance pointer. Only the codec is ever replaced.
//
// Construction order: settings (which read the preferences file at once), stream in
// and stream out, the two meters, the push connection, the user data, both streams at
// 8000 Hz, the three queues, the main and the session web API, channel events, the
// picture index (empty) and the channel list (empty). The client, the codec and the
// communication engine stay null until they register.
class Manager
{
public:
    static Manager* Get();
    // Tests only: destroys the instance (nothing may still use it: the engine thread
    // and any sound stream have stopped, the facade is gone); the next Get builds a
    // fresh one, reading the preferences file again.
    static void ResetForTests();

    virtual ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    PushServerConnection* GetPushServerConnection() const { return pushConnection.get(); }
    Client* GetClient() const { return client.load(); }
    User* GetUserData() const { return userData.get(); }
    // The engine thread's view of the codec (see CodecSlot); null until the facade
    // selects the first one.
    AudioCodec* GetAudioCodec() const { return codec.Get(); }
    // The audio thread's safe access to the codec's frame size.
    const CodecSlot& GetCodecSlot() const { return codec; }
    AudioBuffer* GetStreamIn() const { return streamIn.get(); }
    AudioBufferTrigStream* GetStreamOut() const { return streamOut.get(); }
    ResponseMessages* GetClientResponseQueue() const { return responseQueue.get(); }
    RequestMessages* GetClientCommandQueue() const { return commandQueue.get(); }
    ToAudioMessages* GetClientToAudioQueue() const { return toAudioQueue.get(); }
    CommunicationEngine* GetCE() const { return engine.load(); }
    AudioLevel* GetAudioMeterIn() const { return meterIn.get(); }
    AudioLevel* GetAudioMeterOut() const { return meterOut.get(); }
    Settings* GetSettings() const { return settings.get(); }
    PhpRequestes* GetMainPhp() const { return mainPhp.get(); }
    PhpRequestes* GetSessionPhp() const { return sessionPhp.get(); }
    ChannelEvents* GetChannelEvents() const { return channelEvents.get(); }
    Documents* GetDocuments() const { return documents.get(); }
    ChannelsList* GetChannelsList() const { return channelsList.get(); }
    // The channel-event notice last delivered: written by the engine thread before it
    // puts response 26, read by the UI thread when it handles that response.
    ChannelEventInfo& GetChannelEventRecord() { return channelEventRecord; }

    // UI thread, in the facade's constructor, before the communication engine exists.
    void SetClient(Client* facade) { client.store(facade); }
    // UI thread, right after the facade created the communication engine; null when the
    // facade destroys it.
    void SetCE(CommunicationEngine* communicationEngine) { engine.store(communicationEngine); }
    // UI thread at construction, engine thread during a channel change: takes over
    // `codec` and frees the previous one once the audio thread no longer uses it.
    void SetCodec(AudioCodec* newCodec);

private:
    Manager();

    std::unique_ptr<Settings> settings;
    std::unique_ptr<AudioBuffer> streamIn;            // audio thread writes, engine reads
    std::unique_ptr<AudioBufferTrigStream> streamOut; // engine writes, audio reads
    std::unique_ptr<AudioLevel> meterIn;              // audio thread writes, any reads
    std::unique_ptr<AudioLevel> meterOut;
    std::unique_ptr<EnginePushHost> pushHost;
    std::unique_ptr<PushServerConnection> pushConnection; // engine thread
    std::unique_ptr<User> userData;
    std::unique_ptr<ResponseMessages> responseQueue;
    std::unique_ptr<RequestMessages> commandQueue;
    std::unique_ptr<ToAudioMessages> toAudioQueue;
    std::unique_ptr<PhpRequestes> mainPhp;
    std::unique_ptr<PhpRequestes> sessionPhp;
    ChannelEventInfo channelEventRecord;
    std::unique_ptr<ChannelEvents> channelEvents; // engine thread
    std::unique_ptr<Documents> documents;
    std::unique_ptr<ChannelsList> channelsList;
    CodecSlot codec;
    // Written on the UI thread before the engine thread starts, read by every thread.
    std::atomic<Client*> client{nullptr};
    std::atomic<CommunicationEngine*> engine{nullptr};
};
} // namespace Vokeri
