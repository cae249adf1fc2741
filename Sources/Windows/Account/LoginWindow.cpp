/*
 * Fills the login form from the engine, and on 'Okay' writes it back and connects. The flag
 * reconnectOnClose links the ways out: OnOpen sets it when a session was up, and OnClose then
 * connects again. Save and the switch to registration clear it first, so that closing does not
 * start a connection of its own. The engine is looked up anew in each method that needs it and may
 * be null.
 */
#include "Windows/Account/LoginWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Shell/ClientPanel.h"
#include "IClient.h"
#include "Services/ServicePages.h"
#include "Application/ClientEngineProvider.h"
#include "Windows/WindowTexts.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kName = kivCode("unam");
constexpr unsigned long kPassword = kivCode("pasw");
constexpr unsigned long kMode = kivCode("mod0");
}

kivObject* LoginWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kivObject* field = AccountSheet::NewPasswordField(name, kPassword))
        return field;
    return kivWindow::OnNewObject(family, kind, name);
}

void LoginWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // The panel's log-out is only queued yet: the session still shows as it was.
    reconnectOnClose = engine->GetSessionConnectedTime() >= 0;
    std::string name, password;
    engine->GetNameAndPassword(name, password);
    AccountSheet::SetFilter(*this, kName, AccountSheet::kNameCharacters);
    AccountSheet::SetFilter(*this, kPassword, AccountSheet::kPasswordCharacters);
    SetItemNameText(kName, name.c_str());
    SetItemNameText(kPassword, password.c_str());
    std::string mode;
    engine->ReadSetting(kRegisteredLoginSetting, mode);
    // The setting is stored as text, written by std::to_string in Save, and turned back into a
    // number here.
    SetItemNameFamilyValue(kMode, kivText(mode.c_str()).ToLong(), 1, true);
}

void LoginWindow::OnClose()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Leaving without saving brings back the session that was up on opening, unless the main
    // window is closing too.
    if (reconnectOnClose && engine && AccountSheet::MainWindowStays(*this))
        engine->Connect();
    reconnectOnClose = false;
}

void LoginWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kivCode("Okay"):
        Save();
        return;
    case kivCode("Canc"):
        Destroy();
        return;
    case kivCode("clea"):
        // Empties only the fields; the engine is not told until 'Okay'.
        SetItemNameText(kName, "");
        SetItemNameText(kPassword, "");
        return;
    case kMode:
        FollowMode();
        return;
    case kivCode("Crac"):
        reconnectOnClose = false; // the registration takes over
        AccountSheet::OpenRegistration(*this);
        return;
    case kivCode("Reco"):
        OpenPasswordRecovery();
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void LoginWindow::OpenPasswordRecovery()
{
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        ClientPanel::OnOpenBrowserPage(ServicePages::Address(*engine, ServicePages::kPasswordRecoveryPage).c_str());
}

void LoginWindow::OnCreatePrepare()
{
    AccountSheet::Prepare(*this, kivCode("main"));
}

// No check of the fields: the engine decides how a guest logs in, and the outcome of the
// connection reaches the user through the main panel.
void LoginWindow::Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Without an engine the sheet stays open with what was typed.
    if (!engine)
        return;
    kivText name, password;
    GetItemNameText(kName, name);
    GetItemNameText(kPassword, password);
    std::string mode = std::to_string(GetItemNameFamilyValue(kMode));
    // Name, password and mode go to the engine before Connect, so that the new connection can use
    // them.
    engine->SetNameAndPassword(name.c_text(), password.c_text());
    engine->WriteSetting(kRegisteredLoginSetting, mode);
    Hide();
    // Cleared before Destroy, or OnClose would call Connect a second time.
    reconnectOnClose = false;
    engine->Connect();
    Destroy();
}

void LoginWindow::FollowMode()
{
    // Only mode 1 takes a name and password; with another value both fields become inactive.
    const bool registered = GetItemNameFamilyValue(kMode) == 1;
    SetItemNameActive(kName, registered);
    SetItemNameActive(kPassword, registered);
}
}
