/*
 * Exercises the object tree itself: finding, adding, moving and removing children, taking a tree
 * down, and the values, bounds and texts set on its members. The root and most objects come from
 * the test application, which writes their hooks to a journal, and the tests read that journal to
 * check order. Lookups that miss answer a dummy and not null, so many checks compare against it.
 * After each test the root exits before the application, and no counted object may be left.
 */
#include "UiTestApplication.h"
#include "kivNotificationList.h"
#include "kivUbo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace uitest;

// Records the notifications it receives.
class Listener : public kivApplicationObject
{
public:
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override
    {
        // The value is the number the subscriber gave when it registered, so one listener can tell
        // its subscriptions apart.
        heard.push_back(CodeText(code) + " " + std::to_string(value));
        lastSender = sender;
    }
    std::vector<std::string> heard;
    kivApplicationObject* lastSender = nullptr;
};

// Accepts only windows as parents.
class WindowOnlyUbo : public kivUbo
{
public:
    const unsigned long* GetGoodParents() override
    {
        // The list ends with a zero. It is static because the caller gets a bare pointer that must
        // stay valid after the return.
        static const unsigned long parents[] = {kivCode("iWin"), 0};
        return parents;
    }
};

class kivUboTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset before the root is made, so that the root itself is counted.
        LiveObjects() = 0;
        root = app.NewRoot();
        root->SetSignature(kivCode("root"));
    }
    void TearDown() override
    {
        // A test that ends the root itself sets the pointer to null, so the root is not ended
        // twice.
        if (root)
            root->Exit();
        app.Exit();
        EXPECT_EQ(LiveObjects(), 0) << "a tree object was not freed";
    }

    kivUbo* Add(const char* kind, unsigned long name, bool show = true) { return Add(root, kind, name, show); }
    // Each object is 10 x 10 at the origin, without family or text. If the parent refuses the
    // child, the answer is the parent's dummy and not null.
    kivUbo* Add(kivUbo* parent, const char* kind, unsigned long name, bool show = true)
    {
        kivText k(kind);
        return parent->CreateAndAdd(k.ToSignature(), name, 0, 0, 10, 10, 0, 0, "", show);
    }
    // The journal entries that contain the word, in order.
    Journal Only(const std::string& word) const
    {
        Journal picked;
        // This matches part of an entry, so "exit" also picks up the entries of behaviours.
        for (const std::string& entry : app.journal)
            if (entry.find(word) != std::string::npos)
                picked.push_back(entry);
        return picked;
    }

    UiTestApplication app;
    kivUbo* root = nullptr;
};

TEST_F(kivUboTree, MissingNamesAnswerOneDummyThatAbsorbsEveryCall)
{
    kivUbo* real = Add("cont", kivCode("real"));
    real->SetText("kept");

    kivUbo* dummy = root->GetItemNamed(kivCode("nope"));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(root->GetItemNamed(kivCode("gone")), dummy);
    // With one child the valid index is 0 alone, so both -1 and 1 answer the dummy.
    EXPECT_EQ(root->GetItemIndex(-1), dummy);
    EXPECT_EQ(root->GetItemIndex(1), dummy);
    EXPECT_EQ(root->GetItemIndex(0), real);
    EXPECT_EQ(dummy->GetParent(), nullptr);
    EXPECT_FALSE(dummy->IsVisible());
    EXPECT_FALSE(root->HasItemRef(dummy));

    // Writes by a wrong name land in the dummy. It keeps the text, but its value still reads 0,
    // and neither the real child nor the count changes.
    root->SetItemNameText(kivCode("nope"), "absorbed");
    root->SetItemNameValue(kivCode("nope"), 7);
    root->SetItemNameVisible(kivCode("nope"), true);
    root->SetItemNameActive(kivCode("nope"), false);
    EXPECT_STREQ(dummy->GetText(), "absorbed");
    EXPECT_EQ(root->GetItemNameValue(kivCode("nope")), 0);
    EXPECT_STREQ(real->GetText(), "kept");
    EXPECT_EQ(root->GetCount(), 1);
}

TEST_F(kivUboTree, PathLookupsContinueInTheDummyOfTheLevelThatMissed)
{
    kivUbo* panel = Add("cont", kivCode("pane"));
    kivUbo* button = Add(panel, "butn", kivCode("okay"));
    Add(panel, "cont", kivCode("deep"));

    EXPECT_EQ(root->GetItemNamed(kivCode("pane"), kivCode("okay")), button);
    // Each object has its own dummy, so the answer tells at which level the path broke off.
    EXPECT_EQ(root->GetItemNamed(kivCode("pane"), kivCode("miss")), panel->GetDummy());
    // The first name misses and yields the root's dummy. The second is then looked up inside that
    // dummy, which answers with a dummy of its own.
    EXPECT_EQ(root->GetItemNamed(kivCode("miss"), kivCode("okay")), root->GetDummy()->GetDummy());
    // A zero ends the path.
    EXPECT_EQ(root->GetItemNamed(kivCode("pane"), 0, kivCode("okay")), panel);
    // Lookups never search deeper than the direct children.
    EXPECT_EQ(root->FindItemNamed(kivCode("okay")), nullptr);
}

// Each pair breaks one rule for adding. Putting an object under itself or under its own descendant
// would close a loop, and a walk through the tree would then not end.
TEST_F(kivUboTree, ChildsAddRefusesAndLeavesBothUnchanged)
{
    kivUbo* plain = Add("butn", kivCode("plai"));
    kivUbo* container = Add("cont", kivCode("cont"));
    kivUbo* child = Add(container, "cont", kivCode("chld"));
    kivUbo* grandchild = Add(child, "cont", kivCode("gran"));
    // The container is not of kind "iWin", so this child turns it down as a parent.
    WindowOnlyUbo picky;
    picky.SetApplication(&app);

    struct Case
    {
        const char* name;
        kivUbo* parent;
        kivUbo* child;
    } cases[] = {
        {"a plain object holds no children", plain, root->GetDummy()},
        {"null child", container, nullptr},
        {"child already in the list", container, child},
        {"object under itself", container, container},
        {"ancestor under its descendant", grandchild, container},
        {"child refuses the parent's kind", container, &picky},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The count differs from parent to parent, so it is compared with its value just before
        // the call.
        const long before = c.parent->GetCount();
        EXPECT_FALSE(c.parent->ChildsAdd(c.child));
        EXPECT_EQ(c.parent->GetCount(), before);
    }
    EXPECT_EQ(picky.GetParent(), nullptr);
    // The refused second add must not disturb the place the child already holds.
    EXPECT_EQ(child->GetParent(), container);
    // A plain object made by program answers the dummy child.
    EXPECT_EQ(plain->CreateAndAdd(kivCode("butn"), kivCode("x   "), 0, 0, 1, 1, 0, 0, "", true), plain->GetDummy());
    // Never part of the tree, so the root's exit does not reach it and the test ends it here.
    picky.Exit();
}

TEST_F(kivUboTree, RemovalKeepsIndicesDenseAndNamedRemovalExitsTheChild)
{
    kivUbo* items[4];
    const unsigned long names[4] = {kivCode("one "), kivCode("two "), kivCode("thre"), kivCode("four")};
    for (int i = 0; i < 4; ++i)
        items[i] = Add("butn", names[i]);

    // The children behind the gap move up by one, so the third becomes index 1 and the fourth
    // index 2.
    root->ChildsRemove(items[1], false);
    EXPECT_EQ(items[2]->GetIndex(), 1);
    EXPECT_EQ(items[3]->GetIndex(), 2);
    EXPECT_EQ(root->GetItemIndex(1), items[2]);
    // Still naming the root as its parent, at an index a sibling now holds.
    EXPECT_FALSE(root->HasItemRef(items[1]));
    for (int i : {0, 2, 3})
        EXPECT_TRUE(root->HasItemRef(items[i])) << i;
    root->ChildsRemove(items[1], false); // not there any more: nothing moves
    EXPECT_EQ(root->GetCount(), 3);
    EXPECT_EQ(items[3]->GetIndex(), 2);
    items[1]->Exit(); // left alone by the removal: its owner ends it

    // Unlike the removal by pointer, this one also ends the child, although the flag is false here
    // too.
    root->ChildsNamedRemove(kivCode("one "), false);
    EXPECT_EQ(root->GetCount(), 2);
    EXPECT_EQ(items[2]->GetIndex(), 0);
    EXPECT_EQ(items[3]->GetIndex(), 1);
    // The first entry comes from the test's own call to Exit, the second from the removal by name.
    // The double blank appears because the names are padded to four characters.
    EXPECT_EQ(Only("exit"), (Journal{"two  exit", "one  exit"}));
    root->ChildsNamedRemove(kivCode("none"), false); // nothing happens
    EXPECT_EQ(root->GetCount(), 2);
}

TEST_F(kivUboTree, AChildMovedWithinOneApplicationIsInitialisedOnceAndLeavesItsOldParent)
{
    kivUbo* left = Add("cont", kivCode("left"));
    kivUbo* right = Add("cont", kivCode("rigt"));
    kivUbo* child = Add(left, "butn", kivCode("move"));

    // The child is not taken out of its old parent first. ChildsAdd does that, and it does not run
    // init again because the application is the same.
    ASSERT_TRUE(right->ChildsAdd(child));
    EXPECT_EQ(Only("move init").size(), 1u);
    EXPECT_EQ(child->GetParent(), right);
    EXPECT_EQ(left->GetCount(), 0);
    EXPECT_EQ(right->GetItemNamed(kivCode("move")), child);
}

TEST_F(kivUboTree, ExitTakesChildrenDownLastToFirstThenLeavesTheParent)
{
    kivUbo* panel = Add("cont", kivCode("pane"));
    Add(panel, "butn", kivCode("a   "));
    // This kind has a behaviour, which adds an entry of its own to the exit order.
    Add(panel, "behv", kivCode("b   "));
    Add("butn", kivCode("last"));
    Listener listener;
    panel->NotificationAdd(kivCode("uDsr"), &listener, 5);
    app.journal.clear();

    panel->Exit();
    // The panel logs its exit first and then ends its children from the last to the first. The
    // behaviour goes with its owner, before the next child.
    EXPECT_EQ(Only("exit"), (Journal{"pane exit", "b    exit", "behaviour exit", "a    exit"}));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"uDsr 5"}));
    // The panel took itself out of the root's list, and its sibling moved up to index 0.
    EXPECT_EQ(root->GetCount(), 1);
    EXPECT_EQ(root->GetItemIndex(0)->GetSignature(), kivCode("last"));
    EXPECT_EQ(root->FindItemNamed(kivCode("pane")), nullptr);
}

TEST_F(kivUboTree, DestroyTellsItsDestroySubscribersOnce)
{
    kivUbo* item = Add("butn", kivCode("item"));
    Listener listener;
    item->NotificationAdd(kivCode("uDsr"), &listener, 1);
    item->NotificationAdd(kivCode("boCh"), &listener, 2);
    item->Destroy();
    // The second call sends nothing. The object itself stays usable, as the change of bounds below
    // still reaches its subscriber.
    item->Destroy();
    item->SetBounds(0, 0, 4, 4);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"uDsr 1", "boCh 2"}));
    EXPECT_EQ(listener.lastSender, item);
}

TEST_F(kivUboTree, ATreeIsFreedWholeAfterItsRootExits)
{
    kivUbo* panel = Add("cont", kivCode("pane"));
    for (int i = 0; i < 3; ++i)
        Add(panel, "behv", kivCode("leaf"));
    // Makes dummies on the way, to show that they are neither counted nor left behind.
    panel->GetItemNamed(kivCode("miss"), kivCode("miss"));
    // The root, the panel and three leaves make five.
    EXPECT_EQ(LiveObjects(), 5);
    root->Exit();
    root = nullptr;
    // Exit alone does not free the objects at once; the application's trash has to be emptied
    // before the count is read.
    app.EmptyTrash();
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(kivUboTree, AfterCreateClearsCreatingAndReachesOnlyVisibleChildren)
{
    kivUbo* shown = Add("butn", kivCode("show"), true);
    kivUbo* hidden = Add("butn", kivCode("hide"), false);
    // The root's AfterCreate has not run yet, while the child went through it inside CreateAndAdd.
    EXPECT_TRUE(root->IsCreating());
    EXPECT_FALSE(shown->IsCreating());
    app.journal.clear();

    root->AfterCreate();
    EXPECT_FALSE(root->IsCreating());
    // The hidden child is passed over, so it does not log a second aftercreate.
    EXPECT_EQ(Only("aftercreate"), (Journal{"root aftercreate", "show aftercreate"}));
    EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(kivUboTree, VisibilityNotifiesAndRedrawsOnlyWhenAskedAndChanged)
{
    root->SetBounds(0, 0, 100, 100);
    kivUbo* item = Add("butn", kivCode("item"), false);
    app.journal.clear();

    // With false as the second argument the state changes without an entry in the journal.
    item->SetVisible(true, false);
    EXPECT_TRUE(app.journal.empty());
    // Asks for notification, but the object is already visible, so nothing is sent.
    item->SetVisible(true, true);
    EXPECT_TRUE(app.journal.empty());
    // A real change: the object reports it and then asks for a redraw, first of its own area and
    // then of the same area in the parent.
    item->Hide();
    EXPECT_EQ(app.journal, (Journal{"item visiblechanged", "item invalidate 0,0,10,10", "root invalidate 0,0,10,10"}));
    EXPECT_EQ(item->IsVisible(), false);
}

TEST_F(kivUboTree, BoundsSettersAndMovesRedrawTheVisiblePartOnly)
{
    root->SetBounds(0, 0, 100, 100);
    kivUbo* item = Add("butn", kivCode("item"));
    // Left, top, width and height: 90 + 20 reaches 110, past the parent's edge at 100, which the
    // clipping check below relies on.
    item->SetPositionAndSize(90, 10, 20, 30);
    EXPECT_TRUE(item->GetLocBounds().isEqual(0, 0, 20, 30));
    EXPECT_TRUE(item->GetGloBounds().isEqual(90, 10, 110, 40));
    app.journal.clear();

    item->MoveToPosition(90, 10);
    EXPECT_TRUE(app.journal.empty()) << "a move to the same place redraws";

    item->MoveToPosition(kivPoint(5, 6));
    // The old place (clipped to the parent), then the new one.
    EXPECT_EQ(Only("root invalidate"), (Journal{"root invalidate 90,10,100,40", "root invalidate 5,6,25,36"}));
    EXPECT_TRUE(item->GetGloBounds().isEqual(5, 6, 25, 36));

    item->SetHeight(4);
    EXPECT_TRUE(item->GetGloBounds().isEqual(5, 6, 25, 10));
    // The point holds a width and a height, not a corner: from 5,6 the size 1,2 ends at 6,8.
    item->SetSize(kivPoint(1, 2));
    EXPECT_TRUE(item->GetGloBounds().isEqual(5, 6, 6, 8));
    kivRect area(0, 0, 1, 1);
    // Shifts the given area by the item's place, so 0,0,1,1 becomes 5,6,6,7. The argument itself
    // is changed.
    item->OffsetToAbsoluteContainer(area);
    EXPECT_TRUE(area.isEqual(5, 6, 6, 7));
}

TEST_F(kivUboTree, FamilyValuesGoToTheChosenMemberAndTheHitToTheLowest)
{
    struct Member
    {
        const char* name;
        long group;
        // The order of the list differs from the order of the indices on purpose, so a result that
        // went by list place would fail.
        long index;
    } members[] = {{"m3  ", 4, 3}, {"m1  ", 4, 1}, {"oth ", 5, 1}, {"m2  ", 4, 2}, {"big ", 4, 0}};
    kivUbo* made[5];
    for (int i = 0; i < 5; ++i)
    {
        made[i] = Add("behv", kivText(members[i].name).ToSignature());
        made[i]->SetupFamily(members[i].group, members[i].index);
        // All members start switched on, which makes it visible that choosing one switches the
        // others in its group off.
        made[i]->SetValue(1);
    }
    // 'big ' joins the group with an index no lower than the number of children.
    made[4]->SetupFamily(4, 5);

    // Group 4, member index 2, value 1, no hit: "m2" keeps 1 and the other members of group 4 drop
    // to 0.
    root->SetFamilyValue(4, 2, 1, false);
    EXPECT_EQ(made[0]->GetValue(), 0);
    EXPECT_EQ(made[1]->GetValue(), 0);
    EXPECT_EQ(made[3]->GetValue(), 1);
    EXPECT_EQ(made[4]->GetValue(), 0);
    EXPECT_EQ(made[2]->GetValue(), 1) << "another group changed";
    // The value of a group is the family index of the member that is on, here 2.
    EXPECT_EQ(root->GetFamilyGroupValue(4), 2);
    EXPECT_EQ(root->GetItemNameFamilyValue(kivCode("m1  ")), 2);
    EXPECT_TRUE(Only("hit").empty());

    // The name serves only to find the group. Index 3 selects "m3", while the hit goes to "m1",
    // which has the lowest index.
    root->SetItemNameFamilyValue(kivCode("m2  "), 3, 1, true);
    EXPECT_EQ(root->GetFamilyGroupValue(4), 3);
    EXPECT_EQ(Only("hit"), (Journal{"m1   hit"}));

    app.journal.clear();
    // Group 0 stands for no family, so neither this call nor the one with an unknown name changes
    // a value or sends a hit.
    root->SetFamilyValue(0, 1, 1, true);
    root->SetItemNameFamilyValue(kivCode("miss"), 1, 1, true);
    EXPECT_EQ(root->GetFamilyGroupValue(0), 0);
    EXPECT_TRUE(Only("hit").empty());
    EXPECT_EQ(made[0]->GetValue(), 1);
}

TEST_F(kivUboTree, ValueAndActivityGoThroughTheBehaviour)
{
    kivUbo* plain = Add("butn", kivCode("plai"));
    kivUbo* behaved = Add("behv", kivCode("behv"));
    // Without a behaviour the value has nowhere to go and reads 0. With one, the behaviour decides
    // what is kept, here 1 for 9.
    plain->SetValue(9);
    behaved->SetValue(9);
    EXPECT_EQ(plain->GetValue(), 0);
    EXPECT_EQ(behaved->GetValue(), 1);
    app.journal.clear();
    root->SetItemNameActive(kivCode("behv"), false);
    // The change is handed to the behaviour, and the object itself still answers active.
    EXPECT_EQ(app.journal, (Journal{"behaviour active 0"}));
    EXPECT_TRUE(behaved->IsActive());
}

TEST_F(kivUboTree, FormattedTextsAreCutToTheirRoom)
{
    kivUbo* item = Add("butn", kivCode("item"));
    const std::string longText(1500, 'x');
    root->SetItemNameTextFormat(kivCode("item"), "%s", longText.c_str());
    // Setting by name keeps 999 characters of the formatted text.
    EXPECT_EQ(std::string(item->GetText()), longText.substr(0, 999));

    item->SetTextFormat("<%s>", longText.c_str());
    // The direct call has more room, 1004 characters: the "<" and 1003 of the x. The closing ">"
    // is cut off.
    EXPECT_EQ(std::string(item->GetText()), "<" + longText.substr(0, 1003));
    item->SetTextFormat("%d-%s", 12, "ab");
    EXPECT_STREQ(item->GetText(), "12-ab");
}

TEST_F(kivUboTree, CreateSendsItsNotificationWithTheSubscribersData)
{
    kivUbo* item = Add("butn", kivCode("item"));
    Listener listener;
    item->NotificationAdd(kivCode("uCrt"), &listener, 77);
    item->Create();
    // The entry carries 77, the number given at registration, and the notification is sent once
    // for one call of Create.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"uCrt 77"}));
}
}
