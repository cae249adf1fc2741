#pragma once
#include "PushConnectionHost.h"

namespace Vokeri
{
class Manager;

// The push connection's view of the engine around it, through the registry: the
// shared objects, the response queue, and the communication engine's and the facade's
// notices (skipped while they are not registered). Engine thread.
class EnginePushHost final : public PushConnectionHost
{
public:
    explicit EnginePushHost(Manager& manager) : manager(manager) {}

    User& GetUserData() override;
    ChannelsList& GetChannelsList() override;
    AudioBufferTrigStream* GetStreamOut() override;
    AudioCodec* GetAudioCodec() override;
    void SendResponse(int code, int value) override;
    void NotifyDataRunning() override;
    void RestartTalkerTimeout() override;
    void SetTalkingID(int id) override;

private:
    Manager& manager;
};
} // namespace Vokeri
