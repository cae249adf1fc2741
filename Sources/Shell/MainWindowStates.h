#pragma once

class kivWindowManager;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// Which secondary windows were open when the main window last closed, kept in the
// settings "ui.windowstatus.<code>" as "1" or "0", so the next start reopens them.
// Main thread only.
class MainWindowStates
{
public:
    // The windows whose key holds a number other than 0, opened in list order.
    static void OpenAll(kivWindowManager& manager, Vokeri::IClient& engine);
    // Every listed window that is open is destroyed; each key records whether it was.
    static void CloseAll(kivWindowManager& manager, Vokeri::IClient& engine);
    // "ui.windowstatus." and the code's four characters.
    static const char* KeyOf(unsigned long code, char (&key)[32]);
};
}
