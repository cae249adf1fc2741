// The favourite channels window in the real program: its rows follow the setting
// "ui.favourites", also when the menu adds the current channel, a channel's row shows
// the icon the service keeps for it, and a hit on a row's mark tunes to that channel
// and moves the mark there; the mouse wheel over the list scrolls it.
#include "Windows/Channels/ChannelSession.h"

namespace
{
using namespace desktop;
using channelwindows::ChannelSession;

constexpr int kRowHeight = 40;
constexpr int kRowsShown = 7;

class ChannelsWindowEndToEnd : public ChannelSession
{
protected:
    Rect RowItem(int row, const std::string& item)
    {
        return ChannelSession::RowItem(window, {{"chli.xml", "pane"}, {"chlipane.xml", "list"}, {"chlirow.xml", item}},
                                       row, kRowHeight);
    }

    windowtest::Rgb MarkOf(const windowtest::Screenshot& shot, int row)
    {
        const Rect mark = RowItem(row, "acch");
        return shot.At(mark.CentreX(), mark.CentreY());
    }

    // The rows drawn: those whose mark shows, where an empty list shows its background
    // (as it does to the left of the mark, past the texts).
    int RowsDrawn()
    {
        windowtest::Screenshot shot(home / "favourites.png");
        int rows = 0;
        for (int row = 0; shot.Taken() && row < kRowsShown; ++row)
        {
            const Rect mark = RowItem(row, "acch");
            if (!Near(MarkOf(shot, row), shot.At(mark.x - 12, mark.CentreY())))
                ++rows;
        }
        return rows;
    }

    // The rows whose mark looks unlike that of every other row: the marked one.
    int MarkedRow(int rows)
    {
        windowtest::Screenshot shot(home / "favourites.png");
        for (int row = 0; shot.Taken() && row < rows; ++row)
        {
            int alike = 0;
            for (int other = 0; other < rows; ++other)
                alike += Near(MarkOf(shot, row), MarkOf(shot, other)) ? 1 : 0;
            if (alike == 1)
                return row;
        }
        return -1;
    }

    std::string window;
};

TEST_F(ChannelsWindowEndToEnd, RowsFollowTheFavouritesAndAHitOnAMarkTunes)
{
    StartBob({{"ui.favourites", "1000,1234,1001,1002,1003,1004,"}});
    TuneTo("1234");
    window = OpenFromMenu("FaWi", "^Favourite channels$");
    ASSERT_FALSE(window.empty()) << client->Output();
    EXPECT_TRUE(WaitFor([&] { return RowsDrawn() == 6; })) << RowsDrawn() << " rows";
    // The lobby's row shows the icon the stand-in keeps for it.
    const Rect icon = RowItem(1, "usic");
    EXPECT_TRUE(WaitForPixel(icon.CentreX(), icon.CentreY(), channelwindows::kLobbyIconColour));

    // Channel > Add to favourites on another channel adds its row, marked as the
    // channel the user is on.
    TuneTo("1500");
    ASSERT_TRUE(ChooseMenuItem(main, "FaAd"));
    EXPECT_TRUE(WaitFor([&] { return RowsDrawn() == 7; })) << RowsDrawn() << " rows";
    EXPECT_TRUE(WaitFor([&] { return MarkedRow(7) == 6; })) << MarkedRow(7);

    // A hit on the lobby's mark tunes there, and the mark follows.
    const int before = client->Count("Channel 12.34\n");
    ClickAt(RowItem(1, "acch"));
    ASSERT_TRUE(WaitFor([&] { return client->Count("Channel 12.34\n") > before; })) << client->Output();
    EXPECT_TRUE(WaitFor([&] { return MarkedRow(7) == 1; })) << MarkedRow(7);

    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    ASSERT_TRUE(client->Exited(60)) << client->Output();
    EXPECT_EQ(Setting(ReadAll(home / "bob.xml"), "ui.favourites"), "1000,1234,1001,1002,1003,1004,1500");
}
TEST_F(ChannelsWindowEndToEnd, TheWheelOverTheListScrollsItThreeRowsAStep)
{
    StartBob({{"ui.favourites", "1000,1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,"}});
    window = OpenFromMenu("FaWi", "^Favourite channels$");
    ASSERT_FALSE(window.empty()) << client->Output();
    EXPECT_TRUE(WaitFor([&] { return RowsDrawn() == kRowsShown; })) << RowsDrawn() << " rows";

    // One step towards the user: the top row now shows the fourth favourite, whose
    // mark tunes to it.
    const Rect over = RowItem(2, "name");
    Xdotool("mousemove " + std::to_string(over.CentreX()) + " " + std::to_string(over.CentreY()) + " click 5");
    const int before = client->Count("Channel 10.03\n");
    ASSERT_TRUE(WaitFor([&] {
        ClickAt(RowItem(0, "acch"));
        return client->Count("Channel 10.03\n") > before;
    })) << client->Output();

    ASSERT_TRUE(Focus(main));
    Xdotool("key ctrl+q");
    ASSERT_TRUE(client->Exited(60)) << client->Output();
}
} // namespace
