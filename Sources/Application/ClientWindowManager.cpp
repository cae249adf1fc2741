#include "ClientWindowManager.h"

namespace VokeriApplication
{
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
    GetItemNamed(kivCode("main"), kivCode("pane"))->OnCommand(kivCode("appf"), inFront, nullptr);
}
}
