#pragma once
#include "Windows/EngineTask.h"
#include "kivWindow.h"

#include <string>

namespace Vokeri
{
class IClient;
struct ChannelAdminPermission;
struct ChannelInfo;
}

namespace VokeriApplication
{
// The window 'admr' the user gets when asking to administrate the current channel
// without the rights to: it explains the channel's administration state ('info') and
// offers the service's online shop ('Bucr'). The administration status is read from a
// short one-shot timer, so the window is drawn first; it does not refresh by itself.
// The status and taking the administration wait for the service off the UI thread,
// with the shop button off meanwhile. UI thread only.
class AdministrationRequestWindow : public kivWindow
{
public:
    static constexpr double kReadDelaySeconds = 0.1;
    static constexpr char kHelpDeskSetting[] = "ui.helpdesk.mail";
    static constexpr char kDefaultHelpDesk[] = "help@vokeri.example";

    ~AdministrationRequestWindow() override;

    void OnOpen() override;
    // Nothing: the window keeps no stored position.
    void OnClose() override;
    void OnTimerCallback() override;
    // Drops the answer of a call that still waits.
    void Destroy() override;
    void OnHitName(unsigned long name) override;
    // 'admi' takes the administration; every code answers 0.
    bool OnCommand(unsigned long code, unsigned long value, void* data) override;

    void AbleButtons();
    // On success asks the panel (posted 'admi') to open the administration and closes;
    // on failure the window stays as it is.
    void Administrate();

    // The address of the shop page, from the settings.
    std::string ShopAddress();

    // The status read or the taking of the administration that waits for the service.
    const EngineTask& ServiceCall() const { return serviceCall; }

private:
    Vokeri::IClient* Engine();
    void ShowExplanation(const std::string& text);
    std::string Explanation(const Vokeri::ChannelInfo& record, bool statusRead,
                            const Vokeri::ChannelAdminPermission& permission);
    std::string Phrase(const char* phrase);
    std::string ShopAdvice();

    bool channelRead = false;
    // No part of the system grants the request yet, so 'Adrq' stays inactive.
    bool requestAllowed = false;
    EngineTask serviceCall;
};
}
