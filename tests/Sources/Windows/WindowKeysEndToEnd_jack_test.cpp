// The standard keys of the windows in the real program, typed through XTest: Escape
// cancels a dialog or closes a window without a cancel button, Return in a field
// presses the default button, Ctrl+W closes a secondary window, and the main window
// stays through all of them.
#include "ClientSession.h"

namespace
{
using namespace desktop;

class WindowKeysEndToEnd : public ClientSession
{
protected:
    void StartBob()
    {
        client = StartClient("bob", "builder");
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
        main = MainWindow();
        ASSERT_FALSE(main.empty()) << client->Output();
    }

    std::string Open(const std::string& code, const std::string& title)
    {
        EXPECT_TRUE(ChooseMenuItem(main, code)) << code;
        const std::string window = WaitForWindow(title);
        EXPECT_TRUE(Focus(window)) << title;
        return window;
    }

    bool Gone(const std::string& title)
    {
        return WaitFor([&] { return WindowNamed(title).empty(); }, 20);
    }

    std::unique_ptr<Program> client;
    std::string main;
};

TEST_F(WindowKeysEndToEnd, EscapeReturnAndCtrlWWorkInTheClientsWindows)
{
    ASSERT_NO_FATAL_FAILURE(StartBob());

    // The password change's Cancel is Escape; its Change is Return in a field.
    Open("pwch", "^Change password$");
    Xdotool("key Escape");
    EXPECT_TRUE(Gone("^Change password$")) << "Escape cancels";
    Open("pwch", "^Change password$");
    Xdotool("type --delay 50 newsecret");
    Xdotool("key Tab");
    Xdotool("type --delay 50 newsecret");
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return !standIn.LastRequest("5/ChangePassword.php").empty(); }))
        << "Return presses Change";
    EXPECT_TRUE(Gone("^Change password$")) << client->Output();

    // A window without a cancel button closes on Escape, and on Ctrl+W.
    Open("chDe", "^Channel details$");
    Xdotool("key Escape");
    EXPECT_TRUE(Gone("^Channel details$"));
    Open("chDe", "^Channel details$");
    Xdotool("key ctrl+w");
    EXPECT_TRUE(Gone("^Channel details$"));

    // The main window stays.
    ASSERT_TRUE(Focus(main));
    Xdotool("key Escape");
    Xdotool("key ctrl+w");
    EXPECT_FALSE(WaitFor([&] { return WindowNamed("^Vokeri 3").empty(); }, 2));
}
} // namespace
