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
} // namespace
