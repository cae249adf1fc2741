/*
 * Looks up the main window and its panel afresh on each call and keeps no pointer, so callers get
 * null or false once the main window is gone.
 */
#include "Windows/MainPane.h"

#include "kivWindowManager.h"

namespace VokeriApplication
{
kivUbo* MainPane::MainWindowOf(kivUbo& window)
{
    auto* windows = dynamic_cast<kivWindowManager*>(window.GetWindowManager());
    return windows ? windows->FindWindowNamed(kivCode("main")) : nullptr;
}

kivUbo* MainPane::Of(kivUbo& window)
{
    kivUbo* main = MainWindowOf(window);
    return main ? main->FindItemNamed(kivCode("pane")) : nullptr;
}

bool MainPane::Command(kivUbo& window, unsigned long code, unsigned long value, void* data)
{
    kivUbo* pane = Of(window);
    if (!pane)
        return false;
    pane->OnCommand(code, value, data);
    // True tells only that a panel was found and called, not what the command achieved.
    return true;
}

bool MainPane::OpenInBrowser(kivUbo& window, const char* address)
{
    return Command(window, kivCode("brow"), reinterpret_cast<unsigned long>(address));
}
}
