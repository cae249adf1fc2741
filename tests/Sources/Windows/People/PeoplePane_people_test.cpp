/*
 * Tests the list of people at three levels: the keys that edit a search, the index that finds
 * names holding it, and the pane that joins both with its timer, rows and title. The pane tests
 * run on passed time: a taken key shows in the search line at once, the list and title follow when
 * the settle time is over, and pictures come afterwards, one row a tick. Commands that refresh the
 * pane or choose a group take effect without that wait and drop the search. The window must be
 * opened before keys, commands or choices are sent.
 */
#include "Windows/People/PeopleWindowFixture.h"

#include "Windows/People/PeopleSearch.h"
#include "Windows/People/PeopleNameIndex.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::PeopleNameIndex;
using VokeriApplication::PeoplePane;
using VokeriApplication::PeoplePane_people;
using VokeriApplication::PeopleSearch;

namespace
{
class PeoplePanePeopleTest : public PeopleWindowFixture
{
protected:
    std::string Title() { return Text(people->GetItemNamed(kivCode("titl"))); }
    std::string Searched() { return Text(people->GetItemNamed(kivCode("sear"))); }
    void Settle() { Pass(PeoplePane_people::kSettleSeconds); }
    // Ten ticks are more than the five rows of the default channel need at one row a tick, so the
    // picture timer has run out afterwards.
    void ServePictures() { Pass(PeoplePane_people::kPictureSeconds * 10); }
    bool Timing() { return people->GetTimerReference() != nullptr; }
};
}

TEST(PeopleSearchTest, KeysEditTheSearch)
{
    // Being taken and changing the text are separate: a backspace on an empty search is taken
    // though nothing changes, while space, '-', Return and a letter beyond ASCII are refused and
    // leave the text as it was.
    const struct
    {
        const char* before;
        unsigned long key;
        bool taken;
        const char* after;
    } keys[] = {
        {"", 'A', true, "A"},     {"A", 'n', true, "An"},  {"An", '7', true, "An7"},
        {"An", 8, true, "A"},     {"", 8, true, ""},       {"An", ' ', false, "An"},
        {"An", '-', false, "An"}, {"An", 13, false, "An"}, {"An", 0xE9, false, "An"},
    };
    for (const auto& k : keys)
    {
        std::string search = k.before;
        EXPECT_EQ(PeopleSearch::Type(search, k.key), k.taken) << k.before << " + " << k.key;
        EXPECT_EQ(search, k.after) << k.before << " + " << k.key;
    }
}

TEST(PeopleNameIndexTest, ReportsEachNameHoldingTheSearchOnceInAnyCase)
{
    const std::vector<std::string> names = {"Anna", "JOANNE", "hannah", "Bob", "An-na", "", "Zoë", "x"};
    // Sized in full before the addresses of its elements are collected, since growing it later
    // could move them and leave the pointers dangling.
    std::vector<Vokeri::UserInfo> people(names.size());
    std::vector<const Vokeri::UserInfo*> listed;
    for (size_t i = 0; i < names.size(); ++i)
    {
        people[i].name = names[i];
        listed.push_back(&people[i]);
    }
    PeopleNameIndex index;
    // The reversed list comes first so that leftovers would show: Anna stands at position 7 in it
    // and at 0 in the list that replaces it.
    index.Rebuild(std::vector<const Vokeri::UserInfo*>{listed.rbegin(), listed.rend()});
    index.Rebuild(listed); // a rebuild forgets the names before
    // The results are positions in the listed order, ascending. "ANN" finds Anna, JOANNE and
    // hannah but not "An-na", whose hyphen parts the letters, and the empty search finds the empty
    // name too.
    const struct
    {
        const char* search;
        std::vector<size_t> found;
    } searches[] = {
        {"ANN", {0, 1, 2}}, // at the start, inside and twice in one name: once each
        {"n", {0, 1, 2, 4}},
        {"zo", {6}},        // beside a letter beyond ASCII
        {"x", {7}},         // the last name, whole
        {"annajoanne", {}}, // never across two names
        {"hannahbob", {}},
        {"bobb", {}}, // past a name's end
        {"", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& s : searches)
    {
        std::vector<size_t> found;
        // The search is lowered before it is handed over, while the names went in with their
        // capitals.
        index.ForEachMatch(PeopleSearch::Lower(s.search), [&](size_t i) { found.push_back(i); });
        EXPECT_EQ(found, s.found) << s.search;
    }
    // Never rebuilt, so even the empty search, which matches each name of a filled index, has
    // nothing to report.
    PeopleNameIndex empty;
    empty.ForEachMatch("a", [](size_t) { ADD_FAILURE() << "an empty index matches nothing"; });
    empty.ForEachMatch("", [](size_t) { ADD_FAILURE() << "an empty index matches nothing"; });
}

TEST_F(PeoplePanePeopleTest, TypingFiltersOnceTheKeysSettle)
{
    OpenWindow();
    EXPECT_EQ(Title(), "Channel");
    EXPECT_EQ(Searched(), "");
    Type("ANN");
    EXPECT_EQ(Searched(), "Search for: ANN") << "the search shows at once";
    EXPECT_EQ(Title(), "Channel") << "the title waits for the filter";
    EXPECT_EQ(Names("peop").size(), 5u);
    // Stops a tenth of a second short of the settle time, so the two checks stand on either side
    // of the moment the filter runs.
    Pass(PeoplePane_people::kSettleSeconds - 0.1);
    EXPECT_EQ(Names("peop").size(), 5u);
    Pass(0.1);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Anna", "JOANNE", "hannah"}));
    EXPECT_EQ(Title(), "Search in Channel (3 of 5)");
    EXPECT_EQ(Searched(), "Search for: ANN");
}

TEST_F(PeoplePanePeopleTest, EachTakenKeyRestartsTheWaitAndOtherKeysGoNowhere)
{
    OpenWindow();
    Type("b");
    Pass(0.3);
    // The wait began with the "b" 0.3 seconds ago and 0.2 more complete it. Had these two keys
    // restarted it, the list would still hold five names at the check.
    Type(" -");
    Pass(0.2);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Bob"})) << "space and '-' did not restart the wait";
    Type("o");
    Pass(0.3);
    Type("\b");
    Pass(0.3);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Bob"})) << "the backspace restarted it";
    Pass(0.2);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(Searched(), "Search for: b");
    // The search is "b", so the first backspace empties it and the second finds it empty; that one
    // is taken as well.
    Type("\b\b");
    EXPECT_EQ(Searched(), "");
    Settle();
    EXPECT_EQ(Names("peop").size(), 5u) << "a backspace on an empty search still rebuilds the whole list";
    EXPECT_EQ(Title(), "Channel");
}

TEST_F(PeoplePanePeopleTest, ASearchWithoutMatchesEmptiesTheListAndStopsTheTimer)
{
    OpenWindow();
    Type("zz");
    Settle();
    EXPECT_TRUE(Names("peop").empty());
    EXPECT_EQ(Title(), "Search in Channel (0 of 5)");
    EXPECT_TRUE(Timing()) << "the picture timer started";
    // With no rows there is no picture to fetch, so a single tick is enough for the timer to end.
    Pass(PeoplePane_people::kPictureSeconds);
    EXPECT_FALSE(Timing()) << "and stopped at its first tick";
}

TEST_F(PeoplePanePeopleTest, APanelRefreshClearsTheSearch)
{
    OpenWindow();
    Type("bo");
    Settle();
    ASSERT_EQ(Names("peop").size(), 1u);
    // No time passes between this command and the checks: the refresh fills the list itself and
    // doesn't go through the settle wait.
    people->OnCommand(kivCode("refr"), 0, nullptr);
    EXPECT_EQ(Names("peop").size(), 5u);
    EXPECT_EQ(people->Search(), "");
    EXPECT_EQ(Searched(), "");
    EXPECT_EQ(Title(), "Channel");
}

TEST_F(PeoplePanePeopleTest, ASearchAfterARefreshFindsTheNamesTheEngineHoldsNow)
{
    OpenWindow();
    engine().people[13].name = "Roberta";
    people->OnCommand(kivCode("refr"), 0, nullptr);
    // The details that the refresh asked for are taken before a key is typed, so the search meets
    // the new name.
    TakeDetails(people->Details());
    Type("bob");
    Settle();
    EXPECT_TRUE(Names("peop").empty()) << "the old name is forgotten";
    // Three backspaces are needed because the search stays after it has filtered, even without a
    // match; "ROB" would otherwise be added to "bob".
    Type("\b\b\bROB");
    Settle();
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Roberta"}));
}

TEST_F(PeoplePanePeopleTest, RowsShowNamesAndCodesAtOnceAndPicturesOneATick)
{
    const std::string picture = folder / "anna.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(6, 6, 0x336699FF));
    engine().people[11].image = {picture, 7};
    OpenWindow();
    EXPECT_EQ(Text(Row("peop", 1)->GetItemNamed(kivCode("opco"))), "c11");
    EXPECT_FALSE(Shown(Row("peop", 0), "acch")) << "the own row leads nowhere";
    EXPECT_FALSE(Shown(Row("peop", 0), "arro"));
    EXPECT_TRUE(Shown(Row("peop", 1), "acch"));
    EXPECT_TRUE(Shown(Row("peop", 1), "arro"));
    EXPECT_FALSE(Shown(Row("peop", 1), "onli"));
    EXPECT_FALSE(Shown(Row("peop", 1), "usic")) << "pictures come after the names";
    // The first tick goes to row 0, the user's own, so Anna in row 1 has to wait for the second.
    Pass(PeoplePane_people::kPictureSeconds);
    EXPECT_FALSE(Shown(Row("peop", 1), "usic")) << "one row a tick";
    Pass(PeoplePane_people::kPictureSeconds);
    kivUbo* shown = Row("peop", 1)->GetItemNamed(kivCode("usic"));
    EXPECT_TRUE(shown->IsVisible());
    ASSERT_NE(shown->GetAttributeImage(kivCode("irOf")), nullptr);
    // The file is 6 by 6 and is shown at that width.
    EXPECT_EQ(shown->GetAttributeImage(kivCode("irOf"))->GetSize().h, 6);
    ServePictures();
    EXPECT_FALSE(Shown(Row("peop", 2), "usic")) << "a member without a picture gets none";
    EXPECT_FALSE(Timing());
}

TEST_F(PeoplePanePeopleTest, ChoosingAMemberShowsTheProfileButNotForTheOwnRow)
{
    OpenWindow();
    Choose("peop", 0);
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople) << "the own row";
    // The empty name shows that the choice didn't even fill the profile, beyond not switching to
    // it.
    EXPECT_EQ(Text(profile->GetItemNamed(kivCode("usna"))), "");
    Choose("peop", 3);
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kProfile);
    EXPECT_EQ(Text(profile->GetItemNamed(kivCode("usna"))), "Bob");
    EXPECT_TRUE(Shown(strip, "prof"));
}

TEST_F(PeoplePanePeopleTest, OnlyTheUsersOwnGroupsGetAGroupMessageAndInvitation)
{
    OpenMainWindow();
    OpenWindow();
    // The command carries a position in the list of groups, not a group's id: position 4 holds the
    // group with id 100, which is what the commands below pass on.
    const struct
    {
        unsigned long position;
        bool offered;
    } groups[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, true}, {8, true}};
    for (const auto& g : groups)
    {
        people->OnCommand(kivCode("reft"), g.position, nullptr);
        EXPECT_EQ(Shown(people, "bell"), g.offered) << g.position;
        EXPECT_EQ(Shown(people, "mesg"), g.offered) << g.position;
    }
    people->OnCommand(kivCode("reft"), 4, nullptr);
    Hit(people, "mesg");
    Hit(people, "bell");
    EXPECT_EQ(paneCommands, (Journal{"Gmes 100", "Gbel 100"}));
    Hit(people, "back");
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kGroups);
}

TEST_F(PeoplePanePeopleTest, ChoosingAGroupClearsTheSearchAndTheSelection)
{
    OpenWindow();
    Type("ann");
    Settle();
    // Selects the second of the three matches. The group chosen next has a single row, so a
    // selection kept by position would point past its end.
    Choose("peop", 1);
    people->OnCommand(kivCode("reft"), 2, nullptr);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Anna"}));
    // The plain group name, without "Search in" and a count, shows that the search is gone; Anna
    // alone would not, as "ann" matches her too.
    EXPECT_EQ(Title(), "Friends");
    EXPECT_EQ(Row("peop", 0)->GetItemNameValue(kivCode("sele")), 0) << "no row selected";
}
