#pragma once

namespace Vokeri
{

class AudioBufferTrigStream;
class AudioCodec;
class ChannelsList;
class User;

// What the push connection needs from the engine around it: the shared objects and the
// communication engine's notices. The engine registry provides it; every call comes on
// the engine thread.
class PushConnectionHost
{
public:
    virtual User& GetUserData() = 0;
    virtual ChannelsList& GetChannelsList() = 0;
    // Null while no stream or codec exists yet.
    virtual AudioBufferTrigStream* GetStreamOut() = 0;
    virtual AudioCodec* GetAudioCodec() = 0;
    // The response queue (codes of MessageCodes.h).
    virtual void SendResponse(int code, int value) = 0;
    // Push data flowed: a frame was written or a block received.
    virtual void NotifyDataRunning() = 0;
    // A voice frame arrived: restart the talker time-out.
    virtual void RestartTalkerTimeout() = 0;
    // The facade's talking user.
    virtual void SetTalkingID(int id) = 0;

protected:
    ~PushConnectionHost() = default;
};

} // namespace Vokeri
