/*
 * The tests write a favourites setting into a fake engine, open the channels window and read back
 * the rows its pane builds. Row texts come from the engine's channel records, keyed by number, and
 * the marks show which row is the current channel. Commands are handed straight to the pane, and
 * what it asks of the main window is read from paneCommands. The setting and records have to be in
 * place before the window opens, because the pane builds its rows then; later changes show after a
 * refresh.
 */
#include "Windows/Channels/ChannelsPane.h"
#include "Windows/Channels/ChannelsWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::ChannelsPane;
using VokeriApplication::ChannelsWindow;

namespace
{
Vokeri::ChannelInfo Channel(int number, const char* name, const char* description)
{
    Vokeri::ChannelInfo info;
    info.number = number;
    char shown[16];
    // Both halves are padded to two digits: 2305 becomes "23.05" and 101 becomes "01.01".
    std::snprintf(shown, sizeof shown, "%02d.%02d", number / 100, number % 100);
    info.numberdisplay = shown;
    info.name = name;
    info.description = description;
    return info;
}

class ChannelsWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<ChannelsWindow>("chLi");
        WindowFixture::SetUp();
        engine().channels[101] = Channel(101, "Alpha", "first");
        engine().channels[2305] = Channel(2305, "Beta", "second");
        engine().channels[205] = Channel(205, "Gamma", "third");
    }

    void OpenWith(const char* favourites)
    {
        engine().settings[ChannelsPane::kFavouritesSetting] = favourites;
        window = Open<ChannelsWindow>("chLi");
        ASSERT_NE(window, nullptr);
        pane = dynamic_cast<ChannelsPane*>(window->GetItemNamed(kivCode("pane")));
        ASSERT_NE(pane, nullptr);
    }
    // The container is looked up anew on each call, so no row pointer is kept across a refresh
    // that rebuilds the list.
    kivUbo* Rows() { return pane->GetItemNamed(kivCode("list"), kivCode("cont")); }
    long RowCount() { return Rows()->GetCount(); }
    // The index is not checked here, so tests assert RowCount first.
    std::string RowText(long i, const char* item)
    {
        kivText text;
        Rows()->GetItemIndex(i)->GetItemNameText(Code(item), text);
        return text.c_text();
    }
    std::vector<long> Marks()
    {
        std::vector<long> marks;
        for (long i = 0; i < RowCount(); ++i)
            marks.push_back(Rows()->GetItemIndex(i)->GetItemNameValue(kivCode("acch")));
        return marks;
    }

    Headless<ChannelsWindow>* window = nullptr;
    ChannelsPane* pane = nullptr;
};
}

// Items that are empty, zero or not a number are dropped and the order is kept, so "101,0,x,205,"
// gives 101 and 205. The closing comma is optional, as "7" shows.
TEST(ChannelsPaneTest, ReadsTheChannelNumbersOfTheFavouritesSetting)
{
    const struct
    {
        const char* setting;
        std::vector<int> numbers;
    } cases[] = {
        {"101,2305,", {101, 2305}}, {"101,0,x,205,", {101, 205}}, {"", {}}, {",,", {}}, {"7", {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelsPane::ParseFavourites(c.setting), c.numbers) << '"' << c.setting << '"';
}

TEST_F(ChannelsWindowTest, ShowsOneRowPerFavouriteWithItsRecord)
{
    const std::string icon = folder / "icon101.png";
    TempFolder::WriteFile(icon, bitmaptest::Solid(8, 8, 0x336699FF));
    // Only the second channel gets an icon, so one list shows both cases. Its height of 8 tells it
    // from the layout's picture.
    engine().channels[2305].images[1] = {icon, 7};
    OpenWith("101,2305,");
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(RowText(0, "numb"), "01.01");
    EXPECT_EQ(RowText(0, "name"), "Alpha");
    EXPECT_EQ(RowText(0, "desc"), "first");
    EXPECT_EQ(RowText(1, "numb"), "23.05");
    EXPECT_FALSE(Rows()->GetItemIndex(0)->GetItemNamed(kivCode("usic"))->IsVisible()) << "no icon cached";
    kivUbo* shown = Rows()->GetItemIndex(1)->GetItemNamed(kivCode("usic"));
    EXPECT_TRUE(shown->IsVisible());
    ASSERT_NE(shown->GetAttributeImage(kivCode("irOf")), nullptr);
    EXPECT_EQ(shown->GetAttributeImage(kivCode("irOf"))->GetSize().h, 8) << "the cached icon, not the layout's";
    EXPECT_EQ(Marks(), (std::vector<long>{0, 0})) << "nothing marked before the panel says";
}

TEST_F(ChannelsWindowTest, SkipsZeroAndNonNumericItemsAndKeepsUncachedChannels)
{
    // With the record gone, the row's "02.05" can come only from the number in the setting.
    engine().channels.erase(205);
    OpenWith("101,0,x,205,");
    ASSERT_EQ(pane->Favourites(), (std::vector<int>{101, 205}));
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(RowText(1, "name"), "") << "an uncached channel keeps the laid-out row";
    EXPECT_EQ(RowText(1, "numb"), "02.05") << "but shows its number";
    EXPECT_FALSE(Rows()->GetItemIndex(1)->GetItemNamed(kivCode("usic"))->IsVisible()) << "and no stand-in icon";
}

// A channel not visited yet: the engine holds no record, or a placeholder named after the
// number (as its channel list names a record it adds), perhaps without its number text.
// Each row shows the number, and a title only when there is one.
TEST_F(ChannelsWindowTest, EveryRowShowsItsNumberAndOnlyARealTitle)
{
    const auto withoutNumberText = [](Vokeri::ChannelInfo info) {
        info.numberdisplay.clear();
        return info;
    };
    engine().channels[1000] = Channel(1000, "Channel 10.00", "");
    // This name has the form of a placeholder but carries another number, so it must be shown. A
    // name is hidden only when it matches the row's own number, not for its form.
    engine().channels[4000] = Channel(4000, "Channel 10.00", "a title that only looks like another's number");
    // Without a number text in the record, both the "12.00" shown and the comparison with the name
    // have to be worked out from 1200.
    engine().channels[1200] = withoutNumberText(Channel(1200, "Channel 12.00", ""));
    engine().channels[4242] = withoutNumberText(Channel(4242, "", ""));
    engine().channels.erase(205);
    OpenWith("101,1000,4000,1200,4242,205");
    const struct
    {
        const char* number;
        const char* name;
    } rows[] = {
        {"01.01", "Alpha"}, {"10.00", ""}, {"40.00", "Channel 10.00"}, {"12.00", ""}, {"42.42", ""}, {"02.05", ""},
    };
    ASSERT_EQ(RowCount(), 6);
    for (long i = 0; i < 6; ++i)
    {
        EXPECT_EQ(RowText(i, "numb"), rows[i].number) << i;
        EXPECT_EQ(RowText(i, "name"), rows[i].name) << i;
    }
}

TEST_F(ChannelsWindowTest, OpensWithTheCurrentChannelMarked)
{
    engine().session.channel = 2305;
    OpenWith("101,2305,");
    EXPECT_EQ(Marks(), (std::vector<long>{0, 1}));
}

TEST_F(ChannelsWindowTest, MarksTheCurrentChannelAndRefreshesOnTheSettingsChange)
{
    OpenWith("101,2305,");
    // The number sent with fasl is a channel, not a row: 2305 marks the second row, and 999
    // matches none.
    pane->OnCommand(kivCode("fasl"), 2305, nullptr);
    EXPECT_EQ(Marks(), (std::vector<long>{0, 1}));
    pane->OnCommand(kivCode("fasl"), 999, nullptr);
    EXPECT_EQ(Marks(), (std::vector<long>{0, 0})) << "a channel that is no favourite clears every mark";
    engine().settings[ChannelsPane::kFavouritesSetting] = "205,101,2305,";
    // The pane reads the setting again and marks the channel sent along. 101 now stands second, so
    // the mark is at index 1, although the command before had cleared them all.
    pane->OnCommand(kivCode("refr"), 101, nullptr);
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(RowText(0, "name"), "Gamma");
    EXPECT_EQ(Marks(), (std::vector<long>{0, 1, 0}));
}

TEST_F(ChannelsWindowTest, AHitOnARowsMarkAsksThePanelToTune)
{
    OpenMainWindow();
    OpenWith("101,2305,");
    // The hit row has index 1, and the pane turns that into the second favourite's channel, 2305,
    // before it asks the main window.
    Rows()->GetItemIndex(1)->GetItemNamed(kivCode("acch"))->OnHit();
    EXPECT_EQ(paneCommands, (Journal{"faac 2305"}));
    // Unlike fasl, dosl carries a row index. With two rows, 7 is out of range and must add no
    // command.
    pane->OnCommand(kivCode("dosl"), 7, nullptr);
    EXPECT_EQ(paneCommands.size(), 1u) << "an index past the rows tunes nowhere";
}

TEST_F(ChannelsWindowTest, ItsPlaceAndSizeAreKept)
{
    OpenWith("");
    EXPECT_EQ(RowCount(), 0);
    window->SetPositionAndSize(30, 50, 400, 320);
    window->OnClose();
    // The place is kept as left, top, right and bottom, not as a size: 30 + 400 gives 430 and 50 +
    // 320 gives 370. It is read after OnClose.
    EXPECT_EQ(engine().settings[ChannelsWindow::kPlaceSetting], "30,50,430,370");
}
