/*
 * Drives a group list through its public calls: default groups, id allocation, membership,
 * merging, and the text form kept in a string or a cache file. The fixture initialises the
 * documents and loads a small Italian table before Setup, so each of its tests starts from the
 * default groups. Tests edit the groups, then compare ids and members as whole lists, which checks
 * their order too. Round trips load the saved text into the same object or into a second one that
 * shares the documents. The last test leaves the documents uninitialised to see what happens
 * without a cache folder.
 */
#include "Groups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Documents.h"
#include "TempFolder.h"
#include "TextLocalizer.h"

using Vokeri::Documents;
using Vokeri::Groups;
using Vokeri::PeopleSet;
using Vokeri::Text;
using Vokeri::TextLocalizer;

namespace
{
// Group 101 has no entry here, so the tests see both a translated name and a key shown as written.
const char* const kItalian = "<language>"
                             "<item><lookup_id>*FRIENDS_31EB</lookup_id><it>Amici</it></item>"
                             "<item><lookup_id>*BLOCKEDS_34AF</lookup_id><it>Bloccati</it></item>"
                             "<item><lookup_id>*GROUP_A_2FAF</lookup_id><it>Gruppo A</it></item>"
                             "</language>";

class GroupsTest : public ::testing::Test
{
protected:
    // Init comes before any use of the cache file: without it Save() returns false, as the last
    // test shows.
    GroupsTest() : folder(true), groups(documents)
    {
        documents.Init();
        localizer.Select(Text("it"));
        Text database(kItalian);
        localizer.Load(database);
        groups.Setup(&localizer);
    }

    // Walks by index, so the result is in list order, which need not be id order.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (int i = 0; i < groups.GetGroupsCount(); ++i)
            ids.push_back(groups.GetGroupID(i));
        return ids;
    }
    // The text starts as "stale" so that a lookup which leaves it untouched for an unknown id
    // would be noticed; an empty name is expected there.
    std::string NameOf(int id)
    {
        Text name("stale");
        groups.GetGroupName(id, name);
        return name;
    }
    // Keeps the order in which the group holds its members; comparing with {7, 5} therefore fails
    // for {5, 7}.
    PeopleSet MembersOf(int id)
    {
        PeopleSet members;
        for (int i = 0; i < groups.GetGroupUsersCount(id); ++i)
            members.push_back(groups.GetGroupUserID(id, i));
        return members;
    }
    // The file name is appended with no separator, so BasePath has to end with one.
    std::string FilePath() { return documents.BasePath() + "Groups.txt"; }

    // The order of these members matters: groups is built on documents and given the localizer's
    // address, so both are declared earlier and destroyed later than it.
    TempFolder folder;
    Documents documents;
    TextLocalizer localizer;
    Groups groups;
};

// Ids 100 to 103 are taken from the start, so the first group a test creates gets 104.
const std::vector<int> kDefaultIds = {2, 3, 100, 101, 102, 103};
} // namespace

TEST_F(GroupsTest, SetupGivesTheSixDefaultGroupsNamedByTranslation)
{
    EXPECT_EQ(kDefaultIds, Ids());
    EXPECT_EQ("Amici", NameOf(2));
    EXPECT_EQ("Bloccati", NameOf(3));
    EXPECT_EQ("Gruppo A", NameOf(100));
    EXPECT_EQ("Group B", NameOf(101)); // untranslated keys are shown as written
    EXPECT_EQ(0, groups.GetGroupUsersCount(2));
    // The signature set up by the fixture is the current time in seconds; two seconds of slack
    // allow for the clock moving on before this line.
    const int now = static_cast<int>(time(nullptr));
    EXPECT_LE(std::abs(now - groups.GetSignature()), 2);
}

// Deleting 101 leaves a gap that the next creation fills, yet the new group goes to the end of the
// list, at index 6. Id order and list order then differ until SortByID is called.
TEST_F(GroupsTest, CreateGroupTakesTheSmallestFreeIdFromHundredAndAppends)
{
    Text name("Mine");
    EXPECT_EQ(104, groups.CreateGroup(name));
    groups.DeleteGroup(101);
    EXPECT_FALSE(groups.HasGroupID(101));
    Text other("Again");
    EXPECT_EQ(101, groups.CreateGroup(other));
    EXPECT_EQ((std::vector<int>{2, 3, 100, 102, 103, 104, 101}), Ids());
    EXPECT_EQ("Again", NameOf(101));
    EXPECT_EQ(6, groups.GetGroupIndex(101));
    groups.SortByID();
    EXPECT_EQ((std::vector<int>{2, 3, 100, 101, 102, 103, 104}), Ids());
}

TEST_F(GroupsTest, MembersAreUniqueAndRemovedOnce)
{
    groups.AddGroupUserID(2, 7);
    groups.AddGroupUserID(2, 5);
    // The second 7 is ignored and the first keeps its place ahead of 5.
    groups.AddGroupUserID(2, 7);
    EXPECT_EQ((PeopleSet{7, 5}), MembersOf(2));
    EXPECT_TRUE(groups.HasGroupUserID(2, 5));
    groups.RemoveGroupUserID(2, 7);
    // Removing a member that is already gone changes nothing.
    groups.RemoveGroupUserID(2, 7);
    EXPECT_EQ((PeopleSet{5}), MembersOf(2));
    EXPECT_FALSE(groups.HasGroupUserID(2, 7));
}

TEST_F(GroupsTest, UnknownIdsAndIndexesAreHarmless)
{
    Text name("x");
    groups.SetGroupName(55, name);
    groups.AddGroupUserID(55, 1);
    groups.RemoveGroupUserID(55, 1);
    groups.DeleteGroup(55);
    EXPECT_EQ("", NameOf(55));
    EXPECT_EQ(0, groups.GetGroupUsersCount(55));
    // A missing user reads as 0, while a missing group id or index reads as -1.
    EXPECT_EQ(0, groups.GetGroupUserID(55, 0));
    EXPECT_EQ(0, groups.GetGroupUserID(2, 3));
    EXPECT_EQ(0, groups.GetGroupUserID(2, -1));
    // Six groups occupy indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(-1, groups.GetGroupID(6));
    EXPECT_EQ(-1, groups.GetGroupID(-1));
    EXPECT_EQ(-1, groups.GetGroupIndex(55));
    EXPECT_FALSE(groups.HasGroupUserID(55, 1));
    // None of the calls above may have created group 55 as a side effect.
    EXPECT_EQ(kDefaultIds, Ids());
}

TEST_F(GroupsTest, MergeAllAddsOnlyNewMembersInGroupOrder)
{
    groups.AddGroupUserID(3, 9);
    groups.AddGroupUserID(3, 4);
    groups.AddGroupUserID(100, 4);
    groups.AddGroupUserID(100, 8);
    groups.AddGroupUserID(2, 6);
    PeopleSet set{4, 1};
    groups.MergeAll(set);
    // The starting 4 and 1 keep their places; group 2 then adds 6, group 3 adds 9 but not its 4,
    // and group 100 adds 8. The order follows the group list, not the order of the AddGroupUserID
    // calls.
    EXPECT_EQ((PeopleSet{4, 1, 6, 9, 8}), set);
}

TEST_F(GroupsTest, SaveWritesTheExactText)
{
    Groups fresh(documents);
    // Loading a text without groups still yields the six defaults and fixes the signature at 77,
    // so the output doesn't depend on the clock. Setup is not called here, and the default names
    // come out empty.
    Text in("<vokerigroups><version>1</version><signature>77</signature><groups></groups></vokerigroups>");
    fresh.Load(in);
    fresh.AddGroupUserID(2, 5);
    fresh.AddGroupUserID(2, 6);
    Text name("Pals");
    fresh.CreateGroup(name);
    // Save appends to the text it is given, so the "head:" already there must survive.
    Text out("head:");
    fresh.Save(out);
    EXPECT_EQ("head:<vokerigroups><version>1</version>\r\n<signature>77</signature>\r\n<groups>"
              "<group><name></name>\r\n<id>2</id>\r\n<items><id>5</id>\r\n<id>6</id>\r\n</items></group>"
              "<group><name></name>\r\n<id>3</id>\r\n<items></items></group>"
              "<group><name></name>\r\n<id>100</id>\r\n<items></items></group>"
              "<group><name></name>\r\n<id>101</id>\r\n<items></items></group>"
              "<group><name></name>\r\n<id>102</id>\r\n<items></items></group>"
              "<group><name></name>\r\n<id>103</id>\r\n<items></items></group>"
              "<group><name>Pals</name>\r\n<id>104</id>\r\n<items></items></group>"
              "</groups></vokerigroups>",
              out);
}

TEST_F(GroupsTest, SaveAndLoadRestoreGroupsMembersAndSignature)
{
    // A known signature, far from the current time, lets the check after reloading tell a restored
    // value from a new one.
    Text old("<vokerigroups><version>1</version><signature>1234</signature><groups></groups></vokerigroups>");
    groups.Load(old);
    Text name("Tom & <Jerry>");
    const int mine = groups.CreateGroup(name);
    // The members are added out of numeric order to show that saving and loading don't sort them.
    for (int member : {30, 10, 20})
        groups.AddGroupUserID(mine, member);
    groups.AddGroupUserID(3, 1);
    Text saved;
    groups.Save(saved);
    EXPECT_NE(std::string::npos, saved.find("<name>Tom &amp; &lt;Jerry&gt;</name>"));

    // Clearing the groups and changing the signature first means that whatever is found afterwards
    // came from the saved text.
    groups.EraseAll();
    groups.NewSignature();
    groups.Load(saved);
    EXPECT_EQ(1234, groups.GetSignature());
    EXPECT_EQ((std::vector<int>{2, 3, 100, 101, 102, 103, 104}), Ids());
    EXPECT_EQ("Tom & <Jerry>", NameOf(mine));
    EXPECT_EQ((PeopleSet{30, 10, 20}), MembersOf(mine));
    EXPECT_EQ((PeopleSet{1}), MembersOf(3));
    Text resaved;
    groups.Save(resaved);
    // Saving the reloaded groups must give the same text, so nothing that Save writes is lost or
    // reordered by Load.
    EXPECT_EQ(saved, resaved);
}

// A name given to a default group lasts only until the next load, which takes the localizer's name
// again: "Amici" for 2, and the untranslated "Group B" for 101.
TEST_F(GroupsTest, ReloadGivesDefaultGroupsTheirTranslatedNamesBack)
{
    Text mine("My friends");
    groups.SetGroupName(2, mine);
    groups.SetGroupName(101, mine);
    EXPECT_EQ("My friends", NameOf(2));
    Text saved;
    groups.Save(saved);
    groups.Load(saved);
    EXPECT_EQ("Amici", NameOf(2));
    EXPECT_EQ("Group B", NameOf(101));
}

TEST_F(GroupsTest, UnusableTextsLeaveOnlyEmptyDefaultGroupsAndTheSignature)
{
    // Two of the texts carry signature 5; a rejected text must not replace the current one with
    // it.
    const int signature = groups.GetSignature();
    struct Case
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"version 2", "<vokerigroups><version>2</version><signature>5</signature><groups>"
                      "<group><name>X</name><id>200</id><items><id>1</id></items></group></groups></vokerigroups>"},
        {"no top element", "<groups><group><name>X</name><id>200</id></group></groups>"},
        {"truncated", "<vokerigroups><version>1</version>\r\n<signature>5</signature>\r\n<groups>"
                      "<group><name>X</name>\r\n<id>200</id>\r\n<items></items></group></groups></vokerigro"},
        {"empty", ""},
        {"binary", "\x01<\xff<</>>/<vokerigroups"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pass puts a member in first, so the count of 0 below proves that even a rejected
        // text empties the old groups.
        groups.AddGroupUserID(2, 42);
        Text text(std::string(c.text, strlen(c.text)));
        groups.Load(text);
        EXPECT_EQ(kDefaultIds, Ids());
        EXPECT_EQ(0, groups.GetGroupUsersCount(2));
        EXPECT_EQ(signature, groups.GetSignature());
    }
}

// Ids 0 and 1 are refused on loading. Of two groups with id 300 the first wins whole: the second
// gives neither its name nor its member 2.
TEST_F(GroupsTest, LoadSkipsGroupsWithVirtualOrRepeatedIds)
{
    Text text("<vokerigroups><version>1</version><signature>9</signature><groups>"
              "<group><name>All</name><id>0</id><items></items></group>"
              "<group><name>Chan</name><id>1</id><items></items></group>"
              "<group><name>First</name><id>300</id><items><id>1</id></items></group>"
              "<group><name>Second</name><id>300</id><items><id>2</id></items></group>"
              "</groups></vokerigroups>");
    groups.Load(text);
    EXPECT_EQ((std::vector<int>{2, 3, 100, 101, 102, 103, 300}), Ids());
    EXPECT_EQ("First", NameOf(300));
    EXPECT_EQ((PeopleSet{1}), MembersOf(300));
    EXPECT_EQ(9, groups.GetSignature());
}

TEST_F(GroupsTest, CacheFileRoundTripsAndAMissingFileGivesDefaults)
{
    // Nothing has been saved yet, so this load meets a missing file.
    groups.Load();
    EXPECT_EQ(kDefaultIds, Ids());
    Text name("<b>Crew</b>");
    const int crew = groups.CreateGroup(name);
    groups.AddGroupUserID(crew, 11);
    ASSERT_TRUE(groups.Save());
    Text expected;
    groups.Save(expected);
    // The cache file holds exactly the text that the string form of Save produces.
    EXPECT_EQ(expected, TempFolder::ReadFile(FilePath()));

    // A second object shares only the documents and localizer, so the group can reach it only
    // through the file.
    Groups next(documents);
    next.Setup(&localizer);
    next.Load();
    Text nextName;
    next.GetGroupName(crew, nextName);
    EXPECT_EQ("<b>Crew</b>", nextName);
    EXPECT_EQ(11, next.GetGroupUserID(crew, 0));
}

TEST_F(GroupsTest, CraftedNameCannotAddAGroupThroughTheFile)
{
    // The name closes its own element and opens another group; it has to be written escaped so
    // that it reads back as plain text.
    Text name("x</name><id>1</id><items><id>666</id></items></group><group><name>evil");
    const int id = groups.CreateGroup(name);
    ASSERT_TRUE(groups.Save());
    Groups next(documents);
    next.Setup(&localizer);
    next.Load();
    // Seven is the six defaults plus the one group created above.
    EXPECT_EQ(7, next.GetGroupsCount());
    Text read;
    next.GetGroupName(id, read);
    EXPECT_EQ(std::string(name), read);
}

TEST(GroupsWithoutCacheFolder, NeitherWritesNorReadsTheWorkingFolder)
{
    TempFolder working;
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(working.Path().c_str()));
    // Group 300 is well formed and would load if the file were read, so its absence means the file
    // was not picked up through a relative path.
    TempFolder::WriteFile(working / "Groups.txt",
                          "<vokerigroups><version>1</version><signature>5</signature><groups>"
                          "<group><name>Stray</name><id>300</id><items></items></group></groups></vokerigroups>");
    // Init is deliberately not called, which leaves the groups without a cache folder.
    Documents uninitialised;
    TextLocalizer localizer;
    Groups groups(uninitialised);
    groups.Setup(&localizer);
    groups.Load();
    const bool saved = groups.Save();
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes out of scope.
    ASSERT_EQ(0, chdir(previous));
    EXPECT_FALSE(groups.HasGroupID(300));
    EXPECT_FALSE(saved);
    EXPECT_EQ(6, groups.GetGroupsCount());
}
