#pragma once
#include "ChannelEventInfo.h"

#include <string>

namespace Vokeri
{
// What the engine tells the desktop client. Unless noted, calls come from
// IClient::Update on the UI thread, one per response taken.
class IClientDelegate
{
public:
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnConnectFailed() = 0;
    // Automatic reconnection stops retrying after this.
    virtual void OnConnectWrongUsernameOrPassword() = 0;
    // Every 150th Update while reconnection waits; the log-in is queued right after.
    virtual void OnAutoConnecting() = 0;
    // Joined a channel, the channel was full, or a channel search found nothing.
    virtual void OnChannelChanged(int channel) = 0;
    virtual void OnTalkStarts() = 0;
    virtual void OnTalkEnds() = 0;
    virtual void OnTalkStartAck() = 0;
    // The talk permission changed, on the UI thread like the rest. A channel join on the
    // engine thread only records the new permission and queues it as a response, so
    // these come from Update in order with the join's other responses. Update also
    // raises OnTalkDisabled when another user starts talking, and one of the two when
    // the channel is free again and its permission, read anew, differs from the last.
    virtual void OnTalkEnabled() = 0;
    virtual void OnTalkDisabled() = 0;
    // Also from IClient::SeenPeopleClear on its caller's thread.
    virtual void OnChannelPeopleChanged() = 0;
    virtual void OnServerDataRunning(bool running) = 0;
    virtual void OnChannelDataRunning(bool running) = 0;
    virtual void OnChannelConnected(bool connected) = 0;
    // Server notices wait; read them with IClient::FetchServiceMessage.
    virtual void OnServiceMessage() = 0;
    // From SetAudioInfo on its caller's thread: the byte length of the named sound
    // (16-bit signed little-endian mono at 44100 Hz, no header), 0 or less when none.
    virtual int OnGetResourceSize(std::string& name) = 0;
    // Right after a positive OnGetResourceSize: copies exactly size bytes of the sound
    // into buffer and returns true, or returns false and leaves buffer alone.
    virtual bool OnLoadResource(std::string& name, void* buffer, int size) = 0;
    // 1 minus the round trip in seconds, not below 0.
    virtual void OnSignal(float strength) = 0;
    virtual void OnChannelInfoChanged() = 0;
    virtual void OnSessionError() = 0;
    virtual void OnChannelError() = 0;
    virtual void OnChannelFull() = 0;
    // The facade's own instance.
    virtual void OnChannelEvent(ChannelEventInfo& event) = 0;
    virtual void OnReceivedGPSUpdate(int user) = 0;
    // The sender's id; the path comes from IClient::ReadChannelPhoto.
    virtual void OnReceivedPhotoUpdate(int user) = 0;
    // Also on the caller's thread from the send operations and UserMessagesListClear.
    virtual void OnUserMessagesListUpdated() = 0;
    virtual void OnReceivedTalkYield(int user) = 0;
    // Queued and delivered like OnTalkEnabled, for a permission given by a time-out;
    // no caller gives one, so it is never raised.
    virtual void OnTalkEnabledByTimeout() = 0;
    // The delegate writes the device's position ("latitude,longitude"), or leaves it
    // empty when it has none. Also from IClient::GetCurrentCityFromGps.
    virtual void OnReadCurrentGpsPosition(std::string& position) = 0;
    // The position timer has just sent this text.
    virtual void OnUpdateUiGpsPosition(std::string& position) = 0;

protected:
    // The engine never deletes its delegate.
    ~IClientDelegate() = default;
};
}
