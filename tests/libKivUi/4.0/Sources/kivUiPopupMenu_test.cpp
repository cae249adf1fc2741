/*
 * Drives the popup menu widget through real GTK menus. A MenuChooser is set up first, the press
 * then opens the menu, and the chooser picks an item or cancels and keeps what it saw. The tests
 * compare that record with the widget's value and with the hits its host counted.
 */
#include "kivUiPopupMenu.h"

#include "MenuChooser.h"
#include "SystemControlHost.h"

#include <gtest/gtest.h>

using controltest::SystemControlTest;
using menutest::MenuChooser;

namespace
{
class PopupMenuTest : public SystemControlTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SystemControlTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Open());
        menu = dynamic_cast<kivUiPopupMenu*>(Add("iPmu", "pmen", kivRect(30, 50, 130, 70)));
        ASSERT_NE(menu, nullptr);
        menu->SetMenuAsLineSeparated(kivText("One\nTwo\nThree"));
    }

    // A press on the widget, choosing along the path (cancelling when it is empty).
    void PressAndChoose(MenuChooser& chooser)
    {
        menutest::SettleMenus();
        // The point counts from the widget's own corner: (70, 15) lies inside its 100 x 20 area.
        menu->OnMouseDown(kivPoint(70, 15));
        EXPECT_TRUE(chooser.Done()) << "the menu did not show";
    }

    kivUiPopupMenu* menu = nullptr;
};
}

TEST_F(PopupMenuTest, AChoiceKeepsTheLineIndexSendsOneHitAndIsPreselectedNextTime)
{
    // Lines count from 0, so -1 stands for no choice yet and "Two" becomes 1 below.
    EXPECT_EQ(menu->GetValue(), -1);
    {
        MenuChooser chooser({"Two"});
        PressAndChoose(chooser);
        EXPECT_EQ(chooser.shownItems, "One,Two,Three");
        EXPECT_EQ(chooser.preselected, "") << "a fresh menu preselects nothing";
    }
    EXPECT_EQ(menu->GetValue(), 1);
    EXPECT_EQ(host->Count("hit pmen"), 1u);
    MenuChooser again(menutest::kCancel);
    PressAndChoose(again);
    EXPECT_EQ(again.preselected, "Two");
    EXPECT_EQ(menu->GetValue(), 1) << "closing without a choice changes nothing";
    EXPECT_EQ(host->Count("hit pmen"), 1u);
}

TEST_F(PopupMenuTest, AValuePastTheLinesPreselectsNothingAndStaysUntilAChoice)
{
    // Three lines give the indices 0 to 2, so 7 matches none of them; it must neither be cut to
    // the last line nor reset.
    menu->SetValue(7);
    MenuChooser chooser(menutest::kCancel);
    PressAndChoose(chooser);
    EXPECT_EQ(chooser.preselected, "");
    EXPECT_EQ(menu->GetValue(), 7);
    EXPECT_EQ(host->Count("hit pmen"), 0u);
}

TEST_F(PopupMenuTest, TheMenuOpensAtTheWidgetsTopLeftCornerWhereverTheClick)
{
    MenuChooser chooser({"Three"});
    PressAndChoose(chooser);
    int windowX = 0, windowY = 0;
    // The press was 70 right of the widget's corner and 15 below it, both more than the tolerance
    // of 12, so a menu opened at the click would fail here.
    gdk_window_get_origin(gtk_widget_get_window(host->fixed), &windowX, &windowY);
    // The menu's window may carry a theme margin around the items: a few pixels.
    EXPECT_NEAR(chooser.shownX, windowX + 30, 12);
    EXPECT_NEAR(chooser.shownY, windowY + 50, 12);
    EXPECT_EQ(menu->GetValue(), 2);
}

TEST_F(PopupMenuTest, OpeningEmptiesTheMenuSoLayoutItemsAreGone)
{
    menu->SetAttribute(kivCode("cont"), kivText("Left\nRight"));
    // OnOpen drops the two lines set just before, which leaves the press with nothing to show. No
    // chooser is needed, as no menu is to appear.
    menu->OnOpen();
    menu->OnMouseDown(kivPoint(0, 0));
    EXPECT_EQ(menutest::ShownTopMenu(), nullptr) << "an empty menu does not pop up";
    EXPECT_EQ(menu->GetValue(), -1);
    EXPECT_EQ(host->Count("hit pmen"), 0u);
}
