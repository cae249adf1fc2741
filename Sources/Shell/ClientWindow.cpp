#include "Shell/ClientWindow.h"

#include "Application/ClientApplication.h"
#include "Shell/ClientPanel.h"
#include "Application/ClientWindowManager.h"
#include "IClient.h"
#include "Shell/MainWindowStates.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "kivWindowManager.h"

namespace VokeriApplication
{
namespace
{
constexpr double kSettingsWatchPeriod = 1.0; // seconds

kivWindowManager* ManagerOf(kivUbo& window)
{
    return dynamic_cast<kivWindowManager*>(window.GetWindowManager());
}

Vokeri::IClient* EngineOf(kivUbo& window)
{
    auto* application = dynamic_cast<ClientApplication*>(window.GetApplication());
    return application ? application->ClientEngine() : nullptr;
}
}

void ClientWindow::OnCreatePrepare()
{
    // The bounds come from the layout alone.
    SetAttribute(kivCode("noBk"), 1);
    SetAttribute(kivCode("Zoma"), 0);
}

kivObject* ClientWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("pane"))
        return new ClientPanel;
    return kivWindow::OnNewObject(family, kind, name);
}

void ClientWindow::OnOpen()
{
    kivWindow::OnOpen();
    panel = dynamic_cast<ClientPanel*>(FindItemNamed(kivCode("pane")));
    if (auto* application = dynamic_cast<ClientApplication*>(GetApplication()))
        application->Localizer()->Panel(this);
    SetTextFormat("Vokeri %s", kVersion);
}

// The windows of the last run come back once the main window is on screen, so they
// stand beside it and the main window is never hidden behind start-up.
void ClientWindow::OnWindowReady()
{
    kivWindow::OnWindowReady();
    OpenAllSubWindows();
    TellSettingsTrouble();
    TimerStart(kSettingsWatchPeriod, false, false);
}

void ClientWindow::OnTimerCallback()
{
    TellSettingsTrouble();
}

// Settings that are not kept are the user's loss, so the window says so (once a run;
// the engine gives the trouble only once).
void ClientWindow::TellSettingsTrouble()
{
    Vokeri::IClient* engine = EngineOf(*this);
    std::string trouble;
    if (engine && engine->TakeSettingsTrouble(trouble))
        UserDialogWindow::CreateAndPopulate(this, trouble.c_str(), "Ok", nullptr, 0, 0);
}

void ClientWindow::OpenAllSubWindows()
{
    kivWindowManager* manager = ManagerOf(*this);
    Vokeri::IClient* engine = EngineOf(*this);
    if (!manager || !engine)
        return;
    MainWindowStates::OpenAll(*manager, *engine);
    manager->SetFocus(this);
}

void ClientWindow::CloseAllSubWindows()
{
    kivWindowManager* manager = ManagerOf(*this);
    Vokeri::IClient* engine = EngineOf(*this);
    if (manager && engine)
        MainWindowStates::CloseAll(*manager, *engine);
}

// Sheets and dialogs stand over the main window and serve it: none outlives it, so the
// program ends as the main window's close means it to.
void ClientWindow::CloseRemainingWindows()
{
    if (auto* manager = dynamic_cast<ClientWindowManager*>(GetWindowManager()))
        manager->DestroyAllBut(this);
}

void ClientWindow::OnClose()
{
    closing = true;
    TimerStop();
    CloseAllSubWindows();
    CloseRemainingWindows();
    if (panel)
        panel->OnClose();
    kivWindow::OnClose();
}

bool ClientWindow::OnCommand(unsigned long code, unsigned long value, void* data)
{
    if (code == kivCode("clal"))
        CloseAllSubWindows();
    else if (code == kivCode("dstr"))
        Destroy();
    return kivWindow::OnCommand(code, value, data);
}

bool ClientWindow::OnAskClose()
{
    return panel ? panel->OnAskClose() : true;
}

bool ClientWindow::OnMenu(unsigned long code)
{
    if (code == kivCode("quit"))
    {
        if (kivWindowManager* manager = ManagerOf(*this))
            manager->Shutdown();
        return true;
    }
    return panel ? panel->OnMenu(code) : false;
}

void ClientWindow::OnKeyDown(unsigned long key)
{
    if (panel)
        panel->OnKeyDown(key);
}

void ClientWindow::OnKeyUp(unsigned long key)
{
    if (panel)
        panel->OnKeyUp(key);
}
}
