/*
 * Passes changes of application activation on to the main panel and checks a window's layouts
 * before the base manager may create it. Create asks Buildable first; a refusal goes to
 * TellRefused and the caller gets null, so callers must expect that. DestroyAllBut works on a copy
 * of the child list, because closing windows changes the list itself.
 */
#include "Application/ClientWindowManager.h"

#include "Windows/Dialogs/UserDialogWindow.h"
#include "Application/WindowLayoutCheck.h"
#include "kivResources.h"
#include "kivWindow.h"

#include <cstdio>
#include <vector>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMainWindow = kivCode("main");
constexpr unsigned long kUserDialog = kivCode("usdl");
}

void ClientWindowManager::OnAppActivated()
{
    kivWindowManager::OnAppActivated();
    TellMainPanel(1);
}

void ClientWindowManager::OnAppDeactivated()
{
    kivWindowManager::OnAppDeactivated();
    TellMainPanel(0);
}

void ClientWindowManager::TellMainPanel(unsigned long inFront)
{
    GetItemNamed(kMainWindow, kivCode("pane"))->OnCommand(kivCode("appf"), inFront, nullptr);
}

kivUbo* ClientWindowManager::Create(unsigned long code)
{
    std::string refusal;
    if (!Buildable(code, refusal))
    {
        TellRefused(code, refusal);
        return nullptr;
    }
    return kivWindowManager::Create(code);
}

void ClientWindowManager::DestroyAllBut(kivUbo* kept)
{
    std::vector<kivUbo*> others;
    for (kivUbo* window : Children())
        if (window && window != kept)
            others.push_back(window);
    // A window's close may close others of the list first.
    for (kivUbo* window : others)
        if (HasItemRef(window))
            window->Destroy();
}

bool ClientWindowManager::Buildable(unsigned long code, std::string& refusal)
{
    // Without a kivResources object there is nothing to check the layouts against, so the window
    // counts as buildable and refusal stays as it was.
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    return !resources || WindowLayoutCheck::Buildable(*resources, code, refusal);
}

// The dialog names the file so the user can tell what to repair or reinstall; a
// dialog that cannot be built itself is said on standard error only.
void ClientWindowManager::TellRefused(unsigned long code, const std::string& refusal)
{
    kivText name;
    name.SetAsSignature(code, false);
    std::fprintf(stderr, "vokeri: cannot open the window '%s': its layout %s\n", name.c_text(), refusal.c_str());
    auto* main = dynamic_cast<kivWindow*>(FindWindowNamed(kMainWindow));
    // Reporting the dialog's own refusal in a dialog would need the very layout just refused. The
    // dialog is also given the main window, so without one the message on standard error has to
    // do.
    if (code == kUserDialog || code == kMainWindow || !main)
        return;
    // The reason is set into the middle of a sentence here and above, so it must read on from "its
    // layout".
    const std::string text =
        "This window cannot be opened: its layout " + refusal + ". Reinstalling Vokeri may repair it.";
    UserDialogWindow::CreateAndPopulate(main, text.c_str(), "Ok", nullptr, 0, 0);
}
}
