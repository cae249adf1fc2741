/*
 * Explains who administrates the current channel and can take the administration over on command.
 * OnOpen starts a timer, whose callback reads the channel record directly and the administration
 * status through a task; the completion turns both into one text. Administrate uses the same task
 * object, so the two calls exclude each other and the buttons follow its pending state. On success
 * the main panel is told and the window closes.
 */
#include "Windows/Channels/AdministrationRequestWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Windows/Channels/ShopPage.h"
#include "Windows/WindowTexts.h"

#include <memory>

namespace VokeriApplication
{
namespace
{
// The explanation is drawn in a bitmap container of its own, where text breaks at its
// line ends and wraps inside the block; a window's own text items draw one line.
constexpr unsigned long kExplanation = kivCode("expl");
constexpr unsigned long kInfo = kivCode("info");
constexpr unsigned long kRequest = kivCode("Adrq");
constexpr unsigned long kBuyCredits = kivCode("Bucr");
constexpr unsigned long kClose = kivCode("Canc");
constexpr unsigned long kAdministrate = kivCode("admi");
constexpr int kPrivatelyAdministrated = 2;
constexpr char kLineEnd[] = "\r\n";

std::string Setting(Vokeri::IClient& engine, const char* key)
{
    std::string value;
    engine.ReadSetting(key, value);
    return value;
}
}

AdministrationRequestWindow::~AdministrationRequestWindow() = default;

Vokeri::IClient* AdministrationRequestWindow::Engine()
{
    return ClientEngineProvider::EngineOf(*this);
}

void AdministrationRequestWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    AbleButtons();
    TimerStart(kReadDelaySeconds, true, false);
}

void AdministrationRequestWindow::OnClose()
{
}

void AdministrationRequestWindow::Destroy()
{
    // Both completions capture this window, so a waiting one is dropped before the window is
    // destroyed.
    serviceCall.Drop();
    kivWindow::Destroy();
}

// The channel's record is the engine's own; its administration status comes from the
// service.
void AdministrationRequestWindow::OnTimerCallback()
{
    Vokeri::IClient* engine = Engine();
    Vokeri::ChannelInfo record;
    // On this path channelRead stays false, so the shop button remains off next to the error text.
    if (!engine || !engine->ReadChannelInfo(record))
        return ShowExplanation("Error retrieving channel informations");
    struct Status
    {
        bool read = false;
        Vokeri::ChannelAdminPermission permission;
    };
    auto status = std::make_shared<Status>();
    // The record is captured by value, since the local one is gone when the answer arrives. The
    // buttons need no refresh here: channelRead is still false and keeps them off.
    serviceCall.Start(
        *this, *engine,
        [status](Vokeri::IClient& client) { status->read = client.ReadAdministrationAccess(status->permission) == 0; },
        [this, record, status] {
            // Set before the text is shown, because ShowExplanation also refreshes the buttons. It
            // is set even when the status read failed, so the shop can still be reached.
            channelRead = true;
            ShowExplanation(Explanation(record, status->read, status->permission));
        });
}

void AdministrationRequestWindow::ShowExplanation(const std::string& text)
{
    // The text item sits inside the explanation container, so it is addressed through that
    // container and not through the window.
    GetItemNamed(kExplanation)->SetItemNameText(kInfo, text.c_str());
    AbleButtons();
}

void AdministrationRequestWindow::AbleButtons()
{
    SetItemNameActive(kRequest, channelRead && requestAllowed && !serviceCall.Pending());
    SetItemNameActive(kBuyCredits, channelRead && !serviceCall.Pending());
    // Closing stays possible during a call; Destroy then drops the answer.
    SetItemNameActive(kClose, true);
}

std::string AdministrationRequestWindow::Phrase(const char* phrase)
{
    return WindowTexts::Text(*this, phrase);
}

// A status that could not be read is said so, never taken for a channel free to take.
std::string AdministrationRequestWindow::Explanation(const Vokeri::ChannelInfo& record, bool statusRead,
                                                     const Vokeri::ChannelAdminPermission& permission)
{
    // With number "100" and name "Music" the untranslated line reads "Channel 100 Music"; the
    // branches below append to it.
    std::string text = WindowTexts::TextWith(*this, "Channel %s %s", {record.numberdisplay, record.name}) + kLineEnd;
    if (!statusRead)
        return text + Phrase("Error retrieving the administration status") + kLineEnd;
    // Tested before the record's permissions, so a channel without an administrator reads as ready
    // even if its permissions value is 2.
    if (!permission.channelAdministrated)
        return text + Phrase("Channel ready for administration.") + kLineEnd;
    if (record.permissions == kPrivatelyAdministrated)
        return text + Phrase("Channel privately administrated.") + ShopAdvice();
    std::string administrator;
    Vokeri::IClient* engine = Engine();
    // A missing engine, a failed lookup and an empty name all end in the same substitute phrase.
    if (!engine || !engine->GetPeopleName(record.adminid, administrator) || administrator.empty())
        administrator = Phrase("name not public");
    return text + WindowTexts::TextWith(*this, "Channel administrated by %s.", {administrator}) + kLineEnd +
           ShopAdvice();
}

std::string AdministrationRequestWindow::ShopAdvice()
{
    Vokeri::IClient* engine = Engine();
    std::string helpDesk = engine ? Setting(*engine, kHelpDeskSetting) : std::string();
    // An unset or empty setting falls back to the built-in address, so the sentence is never left
    // with a gap.
    if (helpDesk.empty())
        helpDesk = kDefaultHelpDesk;
    return WindowTexts::TextWith(*this,
                                 "Please select another channel. To get a channel of your own, open the online "
                                 "shop at %s or write to %s.",
                                 {ShopAddress(), helpDesk});
}

std::string AdministrationRequestWindow::ShopAddress()
{
    return ShopPage::Address(Engine());
}

void AdministrationRequestWindow::OnHitName(unsigned long name)
{
    // A hit on the request button is swallowed here; taking the administration is reached through
    // OnCommand.
    if (name == kBuyCredits)
        ShopPage::Open(*this, Engine());
    else if (name == kClose)
        Destroy();
    else if (name != kRequest)
        kivUbo::OnHitName(name);
}

bool AdministrationRequestWindow::OnCommand(unsigned long code, unsigned long, void*)
{
    // The result is false even for the handled code, so callers cannot tell from it whether
    // anything was started.
    if (code == kAdministrate)
        Administrate();
    return false;
}

// The engine's message on a refusal is not shown: the window stays as it was. A request
// while the status is still read waits for nothing: it is dropped.
void AdministrationRequestWindow::Administrate()
{
    Vokeri::IClient* engine = Engine();
    if (!engine || serviceCall.Pending())
        return;
    // Starts as false, and the completion closes the window only if the engine reports success.
    auto acquired = std::make_shared<bool>(false);
    serviceCall.Start(
        *this, *engine,
        [acquired](Vokeri::IClient& client) {
            std::string message;
            *acquired = client.AcquireAdministration(message);
        },
        [this, acquired] {
            AbleButtons();
            if (!*acquired)
                return;
            // The panel is looked up and the command posted before Destroy, while this window can
            // still be used for both.
            if (kivUbo* pane = MainPane::Of(*this))
                PostCommand(pane, kAdministrate, 0, nullptr);
            Destroy();
        });
    // Called after Start, so that the pending call is seen and the buttons go off; the completion
    // calls it again to bring them back.
    AbleButtons();
}
}
