/*
 * Covers three separate duties of kivUiNativeMenu: handing out menu identifiers, linking submenus
 * it does not own, and finding a popup's place among nested containers.
 */
#include "kivUiNativeMenu.h"

#include "GtkWindowTest.h"
#include "MenuChooser.h"
#include "kivUiScrollableContainer.h"

#include <gtest/gtest.h>

#include <memory>

using windowtest::GtkDisplayTest;

TEST_F(GtkDisplayTest, MenusTakeTheFirstFreeIdentifierFromTenThousand)
{
    auto first = std::make_unique<kivUiNativeMenu>();
    auto second = std::make_unique<kivUiNativeMenu>();
    EXPECT_GE(first->GetId(), 10000);
    EXPECT_LT(second->GetId(), 20000);
    EXPECT_NE(first->GetId(), second->GetId());
    // The number is noted before the menu goes. The second menu still holds its own, so the third
    // can only match by filling the gap.
    const long freed = first->GetId();
    first.reset();
    kivUiNativeMenu third;
    EXPECT_EQ(third.GetId(), freed);
}

TEST_F(GtkDisplayTest, ClearingAMenuLeavesItsSubmenuToItsOwner)
{
    kivUiNativeMenu top, sub;
    sub.Add(kivText("x"));
    top.SetSubmenu(top.Add(kivText("A")), sub);
    EXPECT_EQ(menutest::Describe(top.Get()), "A[x]");
    // Items count from 1, which leaves 0 free as Find's answer for a text that is not there.
    EXPECT_EQ(top.SubmenuOf(1), &sub);
    EXPECT_EQ(top.SubmenuOf(2), nullptr);
    top.Clear();
    EXPECT_EQ(top.Count(), 0);
    EXPECT_EQ(menutest::Describe(sub.Get()), "x") << "the submenu survives its item";
    EXPECT_EQ(top.Find(kivText("A")), 0);
}

// A popup opened in a scrolled container shows where the scrolled content is.
TEST(kivUiNativeMenuPlace, APointGoesUpThroughTheScrollOffsets)
{
    kivUiContainer window;
    kivUiScrollableContainer scrolled;
    kivUbo row;
    ASSERT_TRUE(window.ChildsAdd(&scrolled));
    scrolled.SetBounds(kivRect(10, 20, 110, 120));
    ASSERT_TRUE(scrolled.ChildsAdd(&row));
    row.SetBounds(kivRect(0, 200, 100, 230));
    kivPoint down(0, 150);
    scrolled.OnCommand(kivCode("scXY"), 0, &down);
    const kivPoint at = kivUiNativeMenu::PointInAncestor(row, kivPoint(5, 6), &window);
    EXPECT_EQ(at.h, 10 + 0 + 5);
    // The row's top at 200 shows 150 higher after scrolling: 20 + 200 - 150 + 6 = 76.
    EXPECT_EQ(at.v, 20 + 200 - 150 + 6);
    // The items are local objects, so each is taken out of its parent before it is destroyed.
    scrolled.ChildsRemove(&row, false);
    window.ChildsRemove(&scrolled, false);
}
