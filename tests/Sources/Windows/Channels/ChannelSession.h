#pragma once
// The session of the channel windows' end-to-end tests: the client (bob's unless told)
// against the stand-in's channel world (channels.world: the lobby 12.34 administrated
// by alice with a red icon, the closed room 15.00), tuned by digits typed on its main
// window.
#include "ClientSession.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace channelwindows
{
// The colour of the lobby's icon in channels.world.
constexpr windowtest::Rgb kLobbyIconColour{208, 48, 32};

class ChannelSession : public desktop::ClientSession
{
protected:
    ChannelSession()
        : ClientSession(std::string(VOKERI_RESOURCES_SOURCE) + "/../tests/Sources/Windows/Channels/channels.world")
    {
    }

    // Starts bob (or another user of the world), waits for the first channel (10.00)
    // and the main window.
    void StartBob(const std::map<std::string, std::string>& settings = {}) { StartUser("bob", "builder", settings); }
    void StartUser(const std::string& user, const std::string& password,
                   const std::map<std::string, std::string>& settings = {})
    {
        client = StartClient(user, password, settings);
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
        main = MainWindow();
        ASSERT_FALSE(main.empty()) << client->Output();
    }

    // Types the four digits of a channel on the main window and waits until the client
    // is on it ("12.34"), once more than it was before.
    void TuneTo(const std::string& digits)
    {
        const std::string line = "Channel " + digits.substr(0, 2) + "." + digits.substr(2) + "\n";
        const int before = client->Count(line);
        ASSERT_TRUE(desktop::Focus(main));
        desktop::Xdotool("type --delay 100 " + digits);
        ASSERT_TRUE(desktop::WaitFor([&] { return client->Count(line) > before; })) << client->Output();
    }

    // Opens a window through the main menu and waits for it to be on screen.
    std::string OpenFromMenu(const std::string& code, const std::string& title)
    {
        EXPECT_TRUE(desktop::ChooseMenuItem(main, code)) << code;
        return desktop::WaitForWindow(title);
    }

    // The item of row `row` in a list window, where the layouts place it with nothing
    // scrolled: `path` leads to the item in the first row, rows `rowHeight` apart.
    static desktop::Rect RowItem(const std::string& window, const std::vector<desktop::LayoutStep>& path, int row,
                                 int rowHeight)
    {
        desktop::Rect rect = desktop::ItemOnScreen(window, path);
        rect.y += row * rowHeight;
        return rect;
    }

    // One pixel of the screen as it is now.
    windowtest::Rgb PixelAt(int x, int y)
    {
        windowtest::Screenshot shot(home / "screen.png");
        return shot.Taken() ? shot.At(x, y) : windowtest::Rgb{};
    }

    // Waits until the pixel comes near the colour (or, with `near` false, leaves it).
    bool WaitForPixel(int x, int y, const windowtest::Rgb& colour, bool near = true)
    {
        return desktop::WaitFor([&] { return Near(PixelAt(x, y), colour) == near; });
    }

    static bool Near(const windowtest::Rgb& a, const windowtest::Rgb& b)
    {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) <= 24;
    }

    std::unique_ptr<desktop::Program> client;
    std::string main;
};
} // namespace channelwindows
