// The administration request window in the real program: bob, without rights on the
// lobby that alice administrates, asks for its administration and gets this window; it
// reads the channel's status from the service, explains it, and its shop button opens
// the service's shop page in the desktop's browser (here one that fetches the page).
#include "Windows/Channels/ChannelSession.h"

namespace
{
using namespace desktop;
using channelwindows::ChannelSession;

class AdministrationRequestWindowEndToEnd : public ChannelSession
{
protected:
    void SetUp() override
    {
        ChannelSession::SetUp();
        InstallPageFetcher();
    }

    Rect Item(const std::string& item) { return ItemOnScreen(window, {{"admr.xml", item}}); }
    Rect Explanation() { return ItemOnScreen(window, {{"admr.xml", "expl"}, {"admrexpl.xml", "info"}}); }

    // The lines of text in the explanation's block: runs of pixel rows holding its
    // text colour.
    int LinesInExplanation()
    {
        const Rect block = Explanation();
        windowtest::Screenshot shot(home / "request.png");
        int lines = 0;
        bool inLine = false;
        for (int y = block.y; shot.Taken() && y < block.y + block.height; ++y)
        {
            bool ink = false;
            for (int x = block.x; x < block.x + block.width && !ink; ++x)
                ink = Near(shot.At(x, y), windowtest::Rgb{35, 49, 61});
            lines += ink && !inLine ? 1 : 0;
            inLine = ink;
        }
        return lines;
    }

    std::string window;
};

TEST_F(AdministrationRequestWindowEndToEnd, ExplainsTheStatusAndOpensTheShop)
{
    StartBob();
    TuneTo("1234");
    ASSERT_TRUE(ChooseMenuItem(main, "admi"));
    window = WaitForWindow("^Channel administration$");
    ASSERT_FALSE(window.empty()) << client->Output();
    EXPECT_NE(standIn.LastRequest("5/GetUserChannelStatus.php").find("sessionID="), std::string::npos);
    // The explanation: the channel's line, the administrator's and the shop advice,
    // which wraps.
    EXPECT_TRUE(WaitFor([&] { return LinesInExplanation() >= 4; })) << LinesInExplanation();

    ClickAt(Item("Bucr"));
    EXPECT_TRUE(WaitFor([&] { return standIn.PageVisits("/shop.html") == 1; })) << client->Output();

    ClickAt(Item("Canc"));
    EXPECT_TRUE(WaitFor([&] { return WindowNamed("^Channel administration$").empty(); }));
}
} // namespace
