/*
 * Implements the client callbacks with empty bodies, so a caller can call through a delegate
 * without testing for null. The two resource calls must return something and report failure. A
 * pure virtual method added to the interface needs a stub here too, or this class becomes abstract
 * and cannot be created.
 */
#pragma once
#include "IClientDelegate.h"

namespace Vokeri
{
// Stands in for the desktop client's delegate until it registers one, so a pump before
// SetDelegate acts on its responses without calling anybody.
class NullClientDelegate : public IClientDelegate
{
public:
    void OnConnected() override {}
    void OnDisconnected() override {}
    void OnConnectFailed() override {}
    void OnConnectWrongUsernameOrPassword() override {}
    void OnAutoConnecting() override {}
    void OnChannelChanged(int) override {}
    void OnTalkStarts() override {}
    void OnTalkEnds() override {}
    void OnTalkStartAck() override {}
    void OnTalkEnabled() override {}
    void OnTalkDisabled() override {}
    void OnChannelPeopleChanged() override {}
    void OnServerDataRunning(bool) override {}
    void OnChannelDataRunning(bool) override {}
    void OnChannelConnected(bool) override {}
    void OnServiceMessage() override {}
    // No real size is negative, whereas 0 could be read as an empty resource.
    int OnGetResourceSize(std::string&) override { return -1; }
    // The buffer stays unwritten, so its contents mean nothing after this false.
    bool OnLoadResource(std::string&, void*, int) override { return false; }
    void OnSignal(float) override {}
    void OnChannelInfoChanged() override {}
    void OnSessionError() override {}
    void OnChannelError() override {}
    void OnChannelFull() override {}
    void OnChannelEvent(ChannelEventInfo&) override {}
    void OnReceivedGPSUpdate(int) override {}
    void OnReceivedPhotoUpdate(int) override {}
    void OnUserMessagesListUpdated() override {}
    void OnReceivedTalkYield(int) override {}
    void OnTalkEnabledByTimeout() override {}
    // The string keeps whatever the caller put in it.
    void OnReadCurrentGpsPosition(std::string&) override {}
    void OnUpdateUiGpsPosition(std::string&) override {}
};
}
