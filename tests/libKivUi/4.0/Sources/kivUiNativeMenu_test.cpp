#include "kivUiNativeMenu.h"

#include "GtkWindowTest.h"
#include "MenuChooser.h"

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
    EXPECT_EQ(top.SubmenuOf(1), &sub);
    EXPECT_EQ(top.SubmenuOf(2), nullptr);
    top.Clear();
    EXPECT_EQ(top.Count(), 0);
    EXPECT_EQ(menutest::Describe(sub.Get()), "x") << "the submenu survives its item";
    EXPECT_EQ(top.Find(kivText("A")), 0);
}
