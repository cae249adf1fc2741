/*
 * Reaches the pane by name through the sender's window manager and commands it directly; a missing
 * manager, window or pane ends the request silently.
 */
#include "BrowserRequest.h"

#include "kivWindowManager.h"

namespace VokeriApplication
{
void BrowserRequest::Send(kivUbo& from, const std::string& url)
{
    auto* windows = dynamic_cast<kivWindowManager*>(from.GetWindowManager());
    kivUbo* main = windows ? windows->FindWindowNamed(kivCode("main")) : nullptr;
    if (kivUbo* pane = main ? main->FindItemNamed(kivCode("pane")) : nullptr)
        pane->OnCommand(kivCode("brow"), reinterpret_cast<unsigned long>(url.c_str()), nullptr);
}
}
