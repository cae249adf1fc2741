#include "Windows/MainPane.h"

#include "kivWindowManager.h"

namespace VokeriApplication
{
kivUbo* MainPane::Of(kivUbo& window)
{
    auto* windows = dynamic_cast<kivWindowManager*>(window.GetWindowManager());
    kivUbo* main = windows ? windows->FindWindowNamed(kivCode("main")) : nullptr;
    return main ? main->FindItemNamed(kivCode("pane")) : nullptr;
}

bool MainPane::OpenInBrowser(kivUbo& window, const char* address)
{
    kivUbo* pane = Of(window);
    if (!pane)
        return false;
    pane->OnCommand(kivCode("brow"), reinterpret_cast<unsigned long>(address), nullptr);
    return true;
}
}
