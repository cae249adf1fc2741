// The channel details window in the real program: it shows the current channel with
// the icon the service keeps for it and follows channel changes; its subscribe box
// sends the subscription document, and both of the service's answers are shown: a box
// that stays ticked under the confirmation, or a cleared box under the refusal.
#include "Windows/Channels/ChannelSession.h"

namespace
{
using namespace desktop;
using channelwindows::ChannelSession;

class ChannelDetailsWindowEndToEnd : public ChannelSession
{
protected:
    Rect PaneItem(const std::string& item)
    {
        return ItemOnScreen(window, {{"chde.xml", "pane"}, {"chdepane.xml", item}});
    }

    // Ticks or clears the subscribe box and waits for the message box that answers.
    std::string SubscribeAndWaitForAnswer(const std::string& sentChannel)
    {
        ClickAt(PaneItem("chsu"));
        EXPECT_TRUE(WaitFor([&] {
            const std::string sent = standIn.LastRequest("5/XML_Send.php");
            return sent.find("kind=channelSubscription&") != std::string::npos &&
                   sent.find("<ch>" + sentChannel + "</ch>%0D%0A<st>1</st>") != std::string::npos;
        })) << standIn.LastRequest("5/XML_Send.php");
        return WaitForWindow("^Vokeri$");
    }

    void CloseMessageBox(const std::string& box)
    {
        ClickAt(ItemOnScreen(box, {{"usdl.xml", "but0"}}));
        EXPECT_TRUE(WaitFor([&] { return WindowNamed("^Vokeri$").empty(); }));
    }

    // A point of the box that the tick covers.
    windowtest::Rgb BoxFace()
    {
        const Rect box = PaneItem("chsu");
        return PixelAt(box.x + 6, box.y + 9);
    }

    std::string window;
};

TEST_F(ChannelDetailsWindowEndToEnd, SubscribingIsSentAndBothAnswersAreShown)
{
    StartBob();
    TuneTo("1234");
    window = OpenFromMenu("chDe", "^Channel details$");
    ASSERT_FALSE(window.empty()) << client->Output();
    const Rect icon = PaneItem("usic");
    EXPECT_TRUE(WaitForPixel(icon.CentreX(), icon.CentreY(), channelwindows::kLobbyIconColour));
    const windowtest::Rgb cleared = BoxFace();

    // Accepted: the box stays ticked under the confirmation.
    const std::string confirmation = SubscribeAndWaitForAnswer("1234");
    ASSERT_FALSE(confirmation.empty()) << client->Output();
    EXPECT_TRUE(client->Printed("Subscribed.")) << client->Output();
    EXPECT_FALSE(Near(BoxFace(), cleared)) << "the box stays ticked";
    CloseMessageBox(confirmation);

    // The window follows the channel: the closed room has no icon. The box keeps the
    // state the user gave it; clearing it sends nothing, ticking it again asks.
    TuneTo("1500");
    EXPECT_TRUE(WaitForPixel(icon.CentreX(), icon.CentreY(), channelwindows::kLobbyIconColour, false));
    EXPECT_FALSE(Near(BoxFace(), cleared));
    ClickAt(PaneItem("chsu"));
    ASSERT_TRUE(WaitFor([&] { return Near(BoxFace(), cleared); }));

    // Refused: the service's reason is shown and the box is cleared again.
    const std::string refusal = SubscribeAndWaitForAnswer("1500");
    ASSERT_FALSE(refusal.empty()) << client->Output();
    EXPECT_TRUE(client->Printed("Subscriptions to this room are closed.")) << client->Output();
    EXPECT_TRUE(WaitFor([&] { return Near(BoxFace(), cleared); })) << "the refusal clears the box";
    CloseMessageBox(refusal);
}
} // namespace
