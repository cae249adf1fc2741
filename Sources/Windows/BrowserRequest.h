#pragma once
#include <string>

class kivUbo;

namespace VokeriApplication
{
// Asks the main panel ('main', 'pane') to open an address in the user's browser, with
// its 'brow' command; nothing while there is no main window. UI thread only.
class BrowserRequest
{
public:
    static void Send(kivUbo& from, const std::string& url);
};
}
