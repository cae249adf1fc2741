/*
 * Passes the push connection's requests on to objects fetched from the manager at the moment of
 * the call, so nothing is cached here. User data, channel list and response queue are dereferenced
 * unchecked and must exist beforehand, while notices to the engine or client are dropped when
 * their pointer is null.
 */
#include "EnginePushHost.h"

#include "Client.h"
#include "CommunicationEngine.h"
#include "Manager.h"

namespace Vokeri
{
User& EnginePushHost::GetUserData()
{
    return *manager.GetUserData();
}

ChannelsList& EnginePushHost::GetChannelsList()
{
    return *manager.GetChannelsList();
}

AudioBufferTrigStream* EnginePushHost::GetStreamOut()
{
    return manager.GetStreamOut();
}

AudioCodec* EnginePushHost::GetAudioCodec()
{
    return manager.GetAudioCodec();
}

void EnginePushHost::SendResponse(int code, int value)
{
    manager.GetClientResponseQueue()->Put(code, value);
}

void EnginePushHost::NotifyDataRunning()
{
    if (CommunicationEngine* engine = manager.GetCE())
        engine->TriggerNotifyDataRunning();
}

void EnginePushHost::RestartTalkerTimeout()
{
    if (CommunicationEngine* engine = manager.GetCE())
        engine->TransmissionTimeoutReset();
}

void EnginePushHost::SetTalkingID(int id)
{
    if (Client* client = manager.GetClient())
        client->SetTalkingID(id);
}
} // namespace Vokeri
