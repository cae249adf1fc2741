// The main window in the real program, with the windows that stand beside it and over
// it: those of the last run come back beside it and leave it working, and none
// outlives it.
#include "ClientSession.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
using namespace desktop;

// What a window manager sends when the user clicks a window's close box.
void RequestClose(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

class ClientWindowEndToEndTest : public ClientSession
{
};

TEST_F(ClientWindowEndToEndTest, TheTalkHistoryOfTheLastRunComesBackBesideAWorkingMainWindow)
{
    auto client = StartClient("bob", "builder", {{"ui.windowstatus.tahi", "1"}});
    const std::string main = MainWindow();
    ASSERT_FALSE(main.empty()) << client->Output();
    EXPECT_FALSE(WaitForWindow("^Talk history$").empty()) << client->Output();

    // The main window takes keys while the history stays open.
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(Focus(main));
    Xdotool("type --delay 100 1234");
    EXPECT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();
    EXPECT_FALSE(WindowNamed("^Talk history$").empty());
}

TEST_F(ClientWindowEndToEndTest, ClosingTheMainWindowClosesItsSheetsAndEndsTheProgram)
{
    auto client = StartClient("bob", "builder");
    const std::string main = MainWindow();
    ASSERT_FALSE(main.empty()) << client->Output();
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    ASSERT_TRUE(ChooseMenuItem(main, "lgin"));
    ASSERT_FALSE(WaitForWindow("^Log in$").empty()) << client->Output();

    RequestClose(main);
    EXPECT_TRUE(client->Exited(30)) << client->Output();
    EXPECT_TRUE(WindowNamed("^Log in$").empty());
}

// Three close requests while the log-out hangs: the third gives the log-out up, and the
// program ends by its own shut-down, keeping the preferences, long before the post's
// time-out (or the end's own bound) would have ended it.
TEST_F(ClientWindowEndToEndTest, TheThirdCloseRequestEndsTheProgramWhileTheLogOutHangs)
{
    const std::string preferences = WritePreferences("bob", {{"ui.favourites", "1000,1234"}});
    auto client = StartClientWith(preferences, "bob", "builder", "bob.log");
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_TRUE(standIn.Misbehave("5/Logout.php", "late", false, 60000));

    for (int request = 1; request <= 3; ++request)
    {
        RequestClose(window);
        if (request < 3)
        {
            EXPECT_FALSE(client->Exited(1)) << "close request " << request << " waits for the log-out";
        }
    }
    ASSERT_TRUE(client->Exited(10)) << client->Output();
    const std::string output = client->Output();
    EXPECT_NE(output.find("Quitting without the disconnection"), std::string::npos) << output;
    EXPECT_EQ(output.find("ending now"), std::string::npos) << "the program ended by its own shut-down\n" << output;
    const std::string stored = ReadAll(preferences);
    EXPECT_EQ(Setting(stored, "ui.favourites"), "1000,1234") << stored;
    EXPECT_EQ(Setting(stored, "ui.windowstatus.blnd"), "0") << "the windows' states are written at the end\n" << stored;
}
} // namespace
