/*
 * Opens the people selector, which merges the people on a channel, those seen before and those
 * already chosen into one sorted list with ticks, and checks what Okay and Cancel do to the
 * caller's set. A test makes people known to the engine, opens the selector through a helper that
 * fills it and waits for the details, sets ticks on the rows and hits a button. The outcome is
 * read from the rows, from workSet and from the commands the owner window received.
 */
#include "Windows/People/PeopleSelector.h"

#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using Vokeri::PeopleSet;
using VokeriApplication::PeopleSelector;
using VokeriApplication::UserDialogWindow;

namespace
{
class PeopleSelectorTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<PeopleSelector>("peos");
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        owner = NewOwner();
        // The names user1 to user9 sort in number order, so row 0 is person 1 and row 8 is person
        // 9, which the tests with ticks rely on. A tenth would break this: "user10" sorts before
        // "user2".
        for (int id = 1; id <= 9; ++id)
            Know(id, ("user" + std::to_string(id)).c_str());
    }

    // Replaces a person already known under the number, which is how tests rename the nine from
    // SetUp. The code is built from the number, so a row can be traced to its person even when
    // names are equal.
    void Know(int id, const char* name)
    {
        Vokeri::UserInfo info;
        info.id = id;
        info.name = name;
        info.code = "c" + std::to_string(id);
        engine().people[id] = info;
    }

    // The chosen people are not a parameter: a test fills workSet beforehand, and Okay writes the
    // result back into that same member. A limit of 0 means no limit. The null check leaves the
    // failure to the caller, because ASSERT macros cannot be used in a function that returns a
    // value.
    Headless<PeopleSelector>* OpenSelector(PeopleSet channel, PeopleSet seen, int limit)
    {
        channelPeople = channel;
        seenPeople = seen;
        auto* selector = Open<PeopleSelector>("peos");
        if (selector)
        {
            selector->Populate(channelPeople, seenPeople, workSet, owner, limit);
            AwaitTask(selector->Details());
        }
        return selector;
    }

    kivUbo* Rows(PeopleSelector* selector) { return selector->GetItemNamed(kivCode("list"), kivCode("cont")); }
    // Every row as "index|name|on-channel mark|tick|code".
    std::vector<std::string> Shown(PeopleSelector* selector)
    {
        std::vector<std::string> rows;
        kivUbo* all = Rows(selector);
        for (long i = 0; i < all->GetCount(); ++i)
        {
            kivUbo* row = all->GetItemIndex(i);
            rows.push_back(Text(row->GetItemNamed(Code("inde"))) + "|" + Text(row->GetItemNamed(Code("name"))) + "|" +
                           (row->GetItemNamed(Code("onli"))->IsVisible() ? "on" : "-") + "|" +
                           std::to_string(row->GetItemNameValue(Code("enab"))) + "|" +
                           Text(row->GetItemNamed(Code("opco"))));
        }
        return rows;
    }
    // Sets the value without reporting a hit. That is enough for Okay; a test that needs the
    // selector to notice the click calls OnHitName itself.
    void Tick(PeopleSelector* selector, long row, bool on)
    {
        Rows(selector)->GetItemIndex(row)->SetItemNameValue(Code("enab"), on ? 1 : 0);
    }
    kivUbo* Dialog() { return app.Manager()->FindWindowNamed(kivCode("usdl")); }

    OwnerWindow* owner = nullptr;
    PeopleSet channelPeople, seenPeople, workSet;
};
}

TEST_F(PeopleSelectorTest, ListsEachPersonOnceWithTheMarksOfAllThreeSets)
{
    Know(4, "Dora");
    Know(5, "carl");
    Know(6, "Bea");
    workSet = {5, 6};
    Headless<PeopleSelector>* selector = OpenSelector({4, 5}, {6, 4, 5, 8}, 0);
    ASSERT_NE(selector, nullptr);
    // The channel set gives the "on" mark and workSet the tick; having been seen before adds a row
    // but no mark. Sorting ignores case, or "carl" would come after "Dora".
    const std::vector<std::string> expected = {
        "1|Bea|-|1|c6",   // in the list only
        "2|carl|on|1|c5", // on the channel and in the list; in all three sets, one row
        "3|Dora|on|0|c4", // on the channel only
        "4|user8|-|0|c8", // only seen before
    };
    EXPECT_EQ(Shown(selector), expected);
}

TEST_F(PeopleSelectorTest, SortsByNameIgnoringCaseAndKeepsEqualNamesInInputOrder)
{
    Know(1, "bob");
    Know(2, "Al");
    Know(3, "BOB");
    Know(4, "al");
    Know(5, "Bob");
    Know(6, "zed");
    // The channel's people are taken in before those seen, so the input runs 6, 1, 2, 3, 4, 5.
    // Among equal names that order must hold: Al and al give c2, c4, and the three Bobs give c1,
    // c3, c5.
    Headless<PeopleSelector>* selector = OpenSelector({6, 1}, {2, 3, 4, 5}, 0);
    ASSERT_NE(selector, nullptr);
    std::vector<std::string> codes;
    for (const std::string& row : Shown(selector))
        codes.push_back(row.substr(row.rfind('|') + 1));
    EXPECT_EQ(codes, (std::vector<std::string>{"c2", "c4", "c1", "c3", "c5", "c6"}));
}

// A service that does not answer: the list shows the names the engine holds at once and
// takes ticks; the details then refill and re-sort it, the ticks staying with their people.
TEST_F(PeopleSelectorTest, ListsAndTicksWhileTheDetailsAreLate)
{
    Know(1, "Cy");
    Know(2, "Bo");
    Know(3, "Al");
    engine().stall.Close();
    channelPeople = {1, 2};
    seenPeople = {3};
    auto* selector = Open<PeopleSelector>("peos");
    ASSERT_NE(selector, nullptr);
    // OpenSelector would wait for the details, which cannot come while the stall is closed, so the
    // selector is filled directly here.
    selector->Populate(channelPeople, seenPeople, workSet, owner, 0);
    app.clock.Advance(1);
    EXPECT_EQ(Shown(selector), (std::vector<std::string>{"1|Al|-|0|", "2|Bo|on|0|", "3|Cy|on|0|"}));
    // Row 2 is Cy. Once Al has become Zoe the order is Bo, Cy, Zoe and Cy stands in row 1; a tick
    // kept by row instead of by person would have ended up on Zoe.
    Tick(selector, 2, true);
    selector->OnHitName(kivCode("list"));
    engine().people[3].name = "Zoe"; // the details bring another name
    engine().stall.Open();
    AwaitTask(selector->Details());
    EXPECT_EQ(Shown(selector), (std::vector<std::string>{"1|Bo|on|0|c2", "2|Cy|on|1|c1", "3|Zoe|-|0|c3"}));
}

TEST_F(PeopleSelectorTest, PersonWithoutDetailsIsStillListed)
{
    Headless<PeopleSelector>* selector = OpenSelector({}, {42}, 0);
    ASSERT_NE(selector, nullptr);
    // Nobody has number 42, so name and code stay empty, but the row is there and can be ticked.
    EXPECT_EQ(Shown(selector), (std::vector<std::string>{"1||-|0|"}));
}

TEST_F(PeopleSelectorTest, OkayWithinTheLimitRewritesTheListAndTellsTheOwner)
{
    const struct
    {
        const char* what;
        int limit;
        int ticked; // the first rows ticked
        bool accepted;
    } cases[] = {
        {"five of five", 5, 5, true},
        {"six of five", 5, 6, false},
        {"no limit, all nine", 0, 9, true},
        {"no limit, none: the list empties", 0, 0, true},
    };
    for (const auto& c : cases)
    {
        // Starting from {9, 8} shows that an accepted choice replaces the set instead of adding to
        // it, and that the result follows the order of the rows. It also means two rows open with
        // a tick, which is why the loop below sets ticks off as well as on.
        workSet = {9, 8};
        ownerCommands.clear();
        Headless<PeopleSelector>* selector = OpenSelector({}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, c.limit);
        ASSERT_NE(selector, nullptr) << c.what;
        for (long row = 0; row < 9; ++row)
            Tick(selector, row, row < c.ticked);
        selector->OnHitName(kivCode("Okay"));
        PeopleSet expected;
        for (int id = 1; id <= c.ticked; ++id)
            expected.push_back(id);
        if (c.accepted)
        {
            EXPECT_EQ(workSet, expected) << c.what;
            EXPECT_EQ(ownerCommands, Journal{"refr 0"}) << c.what;
            EXPECT_TRUE(selector->destroyed) << c.what;
            // An accepted selector has closed itself. The refused one below stays open and is
            // destroyed by the test, so that the next case starts with a new one.
            continue;
        }
        EXPECT_EQ(workSet, (PeopleSet{9, 8})) << c.what << ": the caller's list is untouched";
        EXPECT_TRUE(ownerCommands.empty()) << c.what;
        EXPECT_FALSE(selector->destroyed) << c.what;
        ASSERT_NE(Dialog(), nullptr) << c.what;
        EXPECT_EQ(Text(Dialog()->GetItemNamed(Code("info"))), "You can select only 5 people.");
        EXPECT_EQ(Rows(selector)->GetItemIndex(5)->GetItemNameValue(Code("enab")), 1) << "the ticks stay";
        selector->Destroy();
    }
}

TEST_F(PeopleSelectorTest, CancelChangesNothing)
{
    workSet = {3};
    Headless<PeopleSelector>* selector = OpenSelector({}, {1, 2, 3}, 0);
    ASSERT_NE(selector, nullptr);
    // Row 0 is person 1, who would join the set if the ticks were taken over.
    Tick(selector, 0, true);
    selector->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(selector->destroyed);
    EXPECT_EQ(workSet, PeopleSet{3});
    EXPECT_TRUE(ownerCommands.empty());
}

TEST_F(PeopleSelectorTest, OpensBesideTheAdministrationWindow)
{
    const struct
    {
        std::vector<const char*> open;
        long left, top;
    } cases[] = {
        {{"adfc"}, 300 + 200 + 10, 40},
        {{"adfc", "admi"}, 100 + 200 + 10, 20},
    };
    for (const auto& c : cases)
    {
        for (const char* code : c.open)
        {
            kivUbo* administration = app.CreateWindowNamed(Code(code));
            ASSERT_NE(administration, nullptr);
            if (std::string(code) == "admi")
                administration->SetPositionAndSize(100, 20, 200, 300);
            else
                administration->SetPositionAndSize(300, 40, 200, 300);
        }
        Headless<PeopleSelector>* selector = OpenSelector({}, {}, 0);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetGloBounds().left, c.left);
        EXPECT_EQ(selector->GetGloBounds().top, c.top);
        selector->Destroy();
    }
}
