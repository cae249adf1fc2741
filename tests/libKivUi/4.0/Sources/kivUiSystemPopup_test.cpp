/*
 * Checks how a popup turns item texts into a native menu, how its value and text stay in step, and
 * what a choice, a cancel or its own end does while the menu is shown. Menus are operated by a
 * MenuChooser, which is set up before the action that pops the menu and then reports which item
 * was preselected. Hits are counted in the host's journal, so a test can tell a user's choice from
 * a change made by the program. The last test uses the popup helper directly, without a popup
 * object.
 */
#include "kivUiSystemPopup.h"

#include "MenuChooser.h"
#include "SystemControlHost.h"
#include "kivObjectsList.h"
#include "kivUiSystemPopupHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using controltest::SystemControlTest;
using menutest::MenuChooser;
using windowtest::RunUntil;

namespace
{
const kivRect kPopupPlace(20, 20, 160, 50);

// Lets the tests see the native menu that the popup built.
class InspectedPopup : public kivUiSystemPopup
{
public:
    std::string Menu() const { return TopMenu() ? menutest::Describe(TopMenu()->Get()) : "no menu"; }
};

class SystemPopupTest : public SystemControlTest
{
protected:
    // A popup of the kind, with the attribute set before it is created (as a layout does).
    kivUiSystemPopup* Made(const char* kind, const char* code, const char* items, const char* text = "")
    {
        kivUbo* made = host->CreateSubItemNamed(kivText(kind).ToSignature(), kivCode("popu"));
        auto* popup = dynamic_cast<kivUiSystemPopup*>(made);
        EXPECT_NE(popup, nullptr) << kind;
        if (!popup)
            return nullptr;
        popup->SetBounds(kPopupPlace);
        popup->SetVisible(true, false);
        // Items and text are both set before Run, so the text can only select its item when the
        // popup is created.
        popup->SetAttribute(kivText(code).ToSignature(), kivText(items));
        popup->SetText(text);
        Run(popup);
        return popup;
    }

    InspectedPopup* Inspected(const char* code, const char* items)
    {
        // Made directly rather than by the host from a signature, since the test needs this
        // derived class. Here the attribute comes after Run, so the menu is built on a popup that
        // already exists, the opposite order to Made.
        auto* popup = new InspectedPopup;
        popup->Dynamic();
        popup->SetSignature(kivCode("popu"));
        popup->SetApplication(&app);
        popup->SetBounds(kPopupPlace);
        EXPECT_TRUE(host->ChildsAdd(popup));
        Run(popup);
        popup->SetAttribute(kivText(code).ToSignature(), kivText(items));
        return popup;
    }
};
}

TEST_F(SystemPopupTest, ItemTextsBuildTheMenuAndSlashesNestOnlyForCnth)
{
    // Brackets in the expected menu hold a submenu's items: "a/b/c|a/b/d|a/e|f" puts c and d
    // together under one b, and e beside that b, because equal leading parts share a submenu. With
    // cont the slash is plain text. Empty items stay in the menu, so the items after them keep
    // their index.
    const struct
    {
        const char* code;
        const char* items;
        const char* menu;
    } cases[] = {
        {"cont", "A|B|C", "A,B,C"},
        {"cont", "A\nB\r\nC", "A,B,C"},
        {"cont", "Fruit/Apple", "Fruit/Apple"},
        {"cnth", "Fruit/Apple|Fruit/Pear|Nuts", "Fruit[Apple,Pear],Nuts"},
        {"cnth", "a/b/c|a/b/d|a/e|f", "a[b[c,d],e],f"},
        {"cnth", "", ""},
        {"cont", "A||B", "A,,B"},
        {"cont", "A|\xff\xfe|B", "A,,B"}, // not UTF-8: shown empty, still counted
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + c.items);
        InspectedPopup* popup = Inspected(c.code, c.items);
        EXPECT_EQ(popup->Menu(), c.menu);
        popup->Exit();
    }
}

TEST_F(SystemPopupTest, AListObjectGivesOneItemPerTextAndAnythingElseEmptiesTheMenu)
{
    // Starts with items, so that a list that was not taken over would still show "Old,Items".
    InspectedPopup* popup = Inspected("cont", "Old|Items");
    kivObjectsList list;
    kivText first("First"), second("Second");
    kivObject notText;
    list.push_back(&first);
    // Skipped without leaving a gap: three entries give two items.
    list.push_back(&notText);
    list.push_back(&second);
    popup->SetAttributeObject(kivCode("cont"), &list);
    EXPECT_EQ(popup->Menu(), "First,Second");
    popup->SetAttributeObject(kivCode("cont"), &first);
    EXPECT_EQ(popup->Menu(), "");
    popup->SetAttributeObject(kivCode("cont"), nullptr);
    EXPECT_EQ(popup->Menu(), "");
    // The menu is empty at this point, so a list accepted under this code would show up as
    // "First,Second".
    popup->SetAttributeObject(kivCode("cnth"), &list);
    EXPECT_EQ(popup->Menu(), "") << "other codes are ignored";
    popup->Exit();
}

TEST_F(SystemPopupTest, ValueAndTextSelectTopItemsWithoutAHit)
{
    // The steps run on one popup and each starts from the state the last one left. A text without
    // an item changes nothing, so "Z" stays at 2, while a value past the end is held at the last
    // item: 7 gives 2.
    const struct
    {
        const char* step;
        long value; // for SetValue; -2: SetText(text)
        const char* text;
        long expectedValue;
        const char* expectedText;
    } steps[] = {
        {"value 1", 1, "", 1, "B"},        {"text C", -2, "C", 2, "C"}, {"other case", -2, "c", 2, "C"},
        {"no such item", -2, "Z", 2, "C"}, {"value 0", 0, "", 0, "A"},  {"past the items", 7, "", 2, "C"},
    };
    kivUiSystemPopup* popup = Made("iSpu", "cont", "A|B|C", "B");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetValue(), 1) << "a text given before creation selects its item";
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        if (s.value == -2)
            popup->SetText(s.text);
        else
            popup->SetValue(s.value);
        EXPECT_EQ(popup->GetValue(), s.expectedValue);
        EXPECT_STREQ(popup->GetText(), s.expectedText);
        // The button's label is checked too, because it is what the user sees of the selection.
        EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(Native(popup))), s.expectedText);
    }
    EXPECT_EQ(host->Count("hit popu"), 0u);
}

TEST_F(SystemPopupTest, AClickOnTheButtonPopsTheMenuWithTheCurrentItemAndAChoiceHitsOnce)
{
    kivUiSystemPopup* popup = Made("iSpu", "cont", "A|B|C");
    ASSERT_NE(popup, nullptr);
    popup->SetValue(1);
    ASSERT_NO_FATAL_FAILURE(Open());
    MenuChooser chooser({"C"});
    ASSERT_TRUE(Click(popup));
    ASSERT_TRUE(Until("hit popu"));
    EXPECT_EQ(chooser.preselected, "B");
    EXPECT_EQ(popup->GetValue(), 2);
    EXPECT_STREQ(popup->GetText(), "C");
    EXPECT_EQ(host->Count("hit popu"), 1u);
}

TEST_F(SystemPopupTest, ASubmenuChoiceShowsTheFullPathAndKeepsTheValue)
{
    kivUiSystemPopup* popup = Made("iSpu", "cnth", "Fruit/Apple|Fruit/Pear|Nuts");
    ASSERT_NE(popup, nullptr);
    // The menu has two top items, Fruit at 0 and Nuts at 1, so this selects Nuts. Pear has no top
    // index of its own: choosing it changes the text to its path and leaves the value at 1.
    popup->SetValue(1);
    ASSERT_NO_FATAL_FAILURE(Open());
    MenuChooser chooser({"Fruit", "Pear"});
    ASSERT_TRUE(Click(popup));
    ASSERT_TRUE(Until("hit popu"));
    EXPECT_STREQ(popup->GetText(), "Fruit/Pear");
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(host->Count("hit popu"), 1u);
}

TEST_F(SystemPopupTest, ClosingTheMenuWithoutAChoiceChangesNothing)
{
    kivUiSystemPopup* popup = Made("iSpu", "cont", "A|B|C", "A");
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(Open());
    MenuChooser chooser(menutest::kCancel);
    ASSERT_TRUE(Click(popup));
    ASSERT_TRUE(RunUntil([&] { return chooser.Done() && !menutest::ShownTopMenu(); }));
    // A hit that must not come cannot be waited for, so the main loop gets 50 turns without
    // blocking in which a late one would be delivered.
    for (int i = 0; i < 50; ++i)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(popup->GetValue(), 0);
    EXPECT_STREQ(popup->GetText(), "A");
    EXPECT_EQ(host->Count("hit popu"), 0u);
}

TEST_F(SystemPopupTest, APopupThatGoesWhileItsMenuIsShownEndsTheMenuWithoutAChoice)
{
    kivUiSystemPopup* popup = Made("iSpu", "cnth", "Fruit/Apple|Nuts");
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Without this reference the Exit inside the menu could destroy the popup, and the calls after
    // it would use freed memory. The Release at the end gives it back.
    popup->Acquire(); // kept to look at after its Exit
    // The action runs in place of a choice, while the menu is up, so the popup leaves its host in
    // the middle of its own menu handling.
    MenuChooser chooser(menutest::Instead{[&] { popup->Exit(); }});
    ASSERT_TRUE(Click(popup));
    ASSERT_TRUE(RunUntil([&] { return chooser.Done() && !menutest::ShownTopMenu(); }));
    for (int i = 0; i < 50; ++i)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(host->Count("hit popu"), 0u);
    EXPECT_EQ(host->GetCount(), 0);
    popup->Release();
}

TEST_F(SystemPopupTest, TheArrowPopsItsMenuWithNothingPreselectedAndAChoiceSetsTheText)
{
    kivUiSystemPopup* arrow = Made("iSpa", "cont", "Low|High", "High");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Native(arrow), nullptr) << "the arrow draws itself";
    ASSERT_NO_FATAL_FAILURE(Open());
    MenuChooser chooser({"Low"});
    // With no native control to click, the mouse press is passed in directly. The call returns
    // only when the menu has ended, so the checks below need no wait.
    arrow->OnMouseDown(kivPoint(5, 5));
    EXPECT_TRUE(chooser.Done());
    // Nothing is preselected although the text "High" names an item of the menu.
    EXPECT_EQ(chooser.preselected, "");
    EXPECT_STREQ(arrow->GetText(), "Low");
    EXPECT_EQ(host->Count("hit popu"), 1u);
}

TEST_F(SystemPopupTest, TheHelperPreselectsOnlyAnItemThatExistsAndNeedsAShownWindow)
{
    kivUbo* anchor = Add("iSst", "labl", kPopupPlace, "Menu");
    kivUiSystemPopupHelper helper;
    for (const char* item : {"One", "Two", "Three"})
        helper.Add(kivText(item));
    long selected = 5;
    EXPECT_FALSE(helper.Open(*anchor, kivPoint(0, 0), selected)) << "the window is not shown yet";
    ASSERT_NO_FATAL_FAILURE(Open());
    // Three items have the indexes 0 to 2, so 5 and -1 both preselect nothing, and without a
    // choice the variable keeps even such a value. From 2 the menu starts on "Three", and choosing
    // "One" writes 0.
    const struct
    {
        long selected;
        std::vector<std::string> path;
        const char* preselected;
        bool chosen;
        long after;
    } cases[] = {
        {5, {}, "", false, 5},
        {-1, {}, "", false, -1},
        {2, {"One"}, "Three", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        selected = c.selected;
        // The same helper pops a menu in each round, so what is left of the previous one has to be
        // finished before a new chooser looks for a menu.
        menutest::SettleMenus();
        MenuChooser chooser(c.path);
        EXPECT_EQ(helper.Open(*anchor, kivPoint(0, 0), selected), c.chosen);
        EXPECT_TRUE(chooser.Done()) << "the menu did not show";
        EXPECT_EQ(chooser.preselected, c.preselected);
        EXPECT_EQ(selected, c.after);
    }
}
