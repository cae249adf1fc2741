// The talk hot key end to end: the program of the build tree, its preferences naming
// "f6", with a harness peer on its channel. F6 held for a second by another X client,
// while a window of that client has the keyboard, makes one talk: one acknowledgement at
// the program, one start and one end of it at the peer.
#include "ClientSession.h"
#include "XTestKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace desktop;

// A window of another program, mapped and given the keyboard.
class WindowInFront
{
public:
    explicit WindowInFront(Display* display) : display(display)
    {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~WindowInFront()
    {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
    WindowInFront(const WindowInFront&) = delete;
    WindowInFront& operator=(const WindowInFront&) = delete;

    bool TakeKeyboard()
    {
        return WaitFor([&] {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == window;
        });
    }

private:
    Display* display;
    Window window;
};

class HotKeyEndToEndTest : public ClientSession
{
};

TEST_F(HotKeyEndToEndTest, HoldingTheKeyWhileAnotherProgramIsInFrontTalksOnce)
{
    auto client = StartClient("bob", "builder", {{"ui.talkhotkey", "f6"}});
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    auto peer = StartPeer("alice", "wonderland", 1000, {"--seconds", "120"});
    ASSERT_TRUE(peer->WaitForLine("push link confirmed")) << peer->Output();
    ASSERT_TRUE(client->WaitForLine("On the air: bob alice") || client->Printed("On the air: alice bob"))
        << client->Output();
    EXPECT_FALSE(client->Printed("hot key")) << client->Output();

    XTestKeyboard keyboard(display.Name());
    ASSERT_TRUE(keyboard.Opened());
    ASSERT_FALSE(keyboard.Grab("F6")) << "the program holds F6";
    WindowInFront other(keyboard.Native());
    ASSERT_TRUE(other.TakeKeyboard());
    const std::string bobTalks = "channel event 3 of user 2", bobStops = "channel event 4 of user 2";
    keyboard.Press("F6");
    ASSERT_TRUE(client->WaitForLine("Talk acknowledged")) << client->Output();
    // Long enough for the display's auto-repeat, which must not end the talk early.
    std::this_thread::sleep_for(std::chrono::seconds(1)); // the length of the talk, not a wait
    EXPECT_FALSE(peer->Printed(bobStops)) << "the talk ended while F6 was held\n" << peer->Output();
    keyboard.Release("F6");

    ASSERT_TRUE(peer->WaitForLine(bobStops)) << peer->Output();
    EXPECT_EQ(peer->Count(bobTalks), 1) << peer->Output();
    EXPECT_EQ(peer->Count(bobStops), 1) << peer->Output();
    EXPECT_EQ(client->Count("Talk acknowledged"), 1) << client->Output();
}
}
