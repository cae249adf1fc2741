/*
 * Checks the list of known users: its stored form, its lookups with their reload marks, and its
 * sort order. The file tests write a list with Serialize, or build a body by hand and add the
 * check line, then Parse it into another list and compare. Parse verifies the file, drops repeated
 * ids and leaves the list sorted by name, so expected positions follow the names and not the order
 * of adding. The lookup tests follow the loaded flag and the stamp ts, which together decide what
 * has to be fetched again.
 */
#include "People.h"

#include "Documents.h"
#include "CacheFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using Vokeri::Documents;
using Vokeri::People;
using Vokeri::PeopleEntry;
using Vokeri::PeopleSet;
using Vokeri::Text;

namespace
{
// Entries count as loaded unless a test says otherwise, because an entry that is not loaded hides
// its name from GetName and shows up in GetNeedsLoad. The returned pointer lets a test set further
// fields in place.
PeopleEntry* Add(People& people, int id, const char* name, int ts = 0, bool loaded = true)
{
    PeopleEntry* entry = people.GetOrAdd(id);
    entry->name = name;
    entry->ts = ts;
    entry->loaded = loaded;
    return entry;
}

std::vector<std::string> Names(const People& people)
{
    std::vector<std::string> names;
    for (const PeopleEntry* entry : people)
        names.push_back(entry->name);
    return names;
}

// The expected body for one user, without its check line. The its element carries
// picture.timestamp, and flags are written as 0 or 1.
const char* const cOneUser = "<version>4</version><users><user><id>7</id>\r\n<ts>3</ts>\r\n<dnd>1</dnd>\r\n"
                             "<stf>0</stf>\r\n<its>5</its>\r\n<name>bob</name>\r\n</user></users>";
}

TEST(PeopleFile, SerializesTheLayoutExactly)
{
    People people;
    PeopleEntry* bob = Add(people, 7, "bob", 3);
    bob->dnd = true;
    bob->picture.timestamp = 5;
    // The path and the position are set so that the exact comparison fails if either one reaches
    // the file.
    bob->picture.path = "/not/stored.jpg";
    bob->position = "not stored";
    EXPECT_EQ(people.Serialize(), WithCheckLine(cOneUser));
}

TEST(PeopleFile, RoundTripKeepsStoredFieldsAndOrder)
{
    People people;
    PeopleEntry* alice = Add(people, 12, "Alice & <Co>", 40);
    alice->stf = true;
    alice->picture.timestamp = 9;
    PeopleEntry* bob = Add(people, 7, "bob", 3);
    bob->dnd = true;
    bob->picture.path = "/tmp/user_7.jpg";
    bob->position = "1.0,2.0";
    // This entry has no name and is not loaded. It comes back named "Guest" and marked as loaded,
    // and it is sorted under that new name: an empty name would have come first, but "Guest" comes
    // last.
    Add(people, 99, "", 0, false);

    People loaded;
    ASSERT_TRUE(loaded.Parse(people.Serialize()));
    ASSERT_EQ(loaded.size(), 3u);
    // Sorted by name after loading: "Alice & <Co>", "bob", "Guest".
    const struct
    {
        int id;
        const char* name;
        int ts;
        int its;
        bool dnd;
        bool stf;
    } expected[] = {
        {12, "Alice & <Co>", 40, 9, false, true},
        {7, "bob", 3, 0, true, false},
        {99, "Guest", 0, 0, false, false},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const PeopleEntry* entry = loaded[i];
        EXPECT_EQ(entry->id, expected[i].id);
        EXPECT_EQ(entry->name, expected[i].name);
        EXPECT_EQ(entry->ts, expected[i].ts);
        EXPECT_EQ(entry->picture.timestamp, expected[i].its);
        EXPECT_EQ(entry->dnd, expected[i].dnd);
        EXPECT_EQ(entry->stf, expected[i].stf);
        EXPECT_TRUE(entry->loaded);
        EXPECT_EQ(entry->picture.path, "");
        EXPECT_EQ(entry->position, "");
    }
}

TEST(PeopleFile, CraftedNameCannotForgeElements)
{
    People people;
    // If the markup in the name were written unescaped, the reader would see a second user with id
    // 5. One entry with id 7 and the full name shows that it stays text.
    Add(people, 7, "x</name><id>999</id></user><user><id>5</id><name>forged");
    People loaded;
    ASSERT_TRUE(loaded.Parse(people.Serialize()));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->id, 7);
    EXPECT_EQ(loaded[0]->name, "x</name><id>999</id></user><user><id>5</id><name>forged");
}

TEST(PeopleFile, DamagedOrForeignFilesLeaveTheCacheEmpty)
{
    const Text good = WithCheckLine(cOneUser);
    Text wrongDigit = good;
    // The digit is swapped for one that is sure to differ, whatever the right one is.
    wrongDigit.back() = wrongDigit.back() == '0' ? '1' : '0';
    Text changedBody = good;
    // The replacement keeps the length the same, so only the check line can reveal the change.
    changedBody[changedBody.find("bob")] = 'B';
    std::string version3(cOneUser);
    version3.replace(version3.find(">4<"), 3, ">3<");

    const struct
    {
        const char* name;
        Text file;
    } cases[] = {
        {"wrong check digit", wrongDigit},
        {"byte changed before the check line", changedBody},
        {"truncated", Text(good.substr(0, good.size() - 1))},
        {"no check line", Text(cOneUser)},
        {"version 3", WithCheckLine(version3)},
        {"no version", WithCheckLine("<users><user><id>7</id></user></users>")},
        {"empty", Text("")},
        {"check line alone", WithCheckLine("")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        People people;
        // An entry is already there, so each case also shows that a refused file empties the list
        // and does not leave the old content behind.
        Add(people, 1, "kept?");
        EXPECT_FALSE(people.Parse(c.file));
        EXPECT_TRUE(people.empty());
    }
}

TEST(PeopleFile, MissingNumbersReadAsZeroAndRepeatedIdsKeepTheFirst)
{
    People people;
    ASSERT_TRUE(people.Parse(WithCheckLine("<version>4</version><users>"
                                           "<user><id>5</id><name>first</name></user>"
                                           "<user><name>nobody</name></user>"
                                           "<user><id>5</id><name>again</name></user></users>")));
    // Three users are read but two remain: the second id 5 is dropped, and the user without an id
    // is kept under id 0.
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(Names(people), (std::vector<std::string>{"first", "nobody"}));
    EXPECT_EQ(people.Get(5)->name, "first");
    EXPECT_EQ(people[1]->id, 0);
    EXPECT_EQ(people[1]->ts, 0);
    EXPECT_FALSE(people[1]->dnd);
}

// A file in the writer's own layout is read in one pass; it must load exactly what the
// general reader loads. A comment before the body makes a file that only the general
// reader takes, with the same meaning.
TEST(PeopleFile, WriterLayoutLoadsAsTheGeneralReaderLoadsIt)
{
    People written;
    Add(written, 7, "bob", 3)->dnd = true;
    Add(written, 8, "  Ann \r\n\t Lee  ", INT_MIN)->stf = true;
    Add(written, 9, "a & <b> &amp; c", INT_MAX)->picture.timestamp = -4;
    Add(written, 10, "");
    // The name is assigned as a Text of explicit length, because Add takes a C string that would
    // end at the NUL. After loading, only "nul" is left of it.
    Add(written, 11, "")->name = Text(std::string("nul\0after", 9));
    // GetOrAdd would return the existing entry for id 7, so the duplicate is pushed onto the list
    // directly. Six entries are written and five load, with "bob" keeping id 7.
    PeopleEntry* repeat = new PeopleEntry;
    repeat->id = 7;
    repeat->name = "repeated id";
    written.push_back(repeat);
    const std::string body = BodyOf(written.Serialize());

    // The first case is the writer's output untouched. From the third on, each body departs from
    // that layout in one place, so the one-pass reader meets a surprise at different points:
    // inside a number, between fields, at a line end, or after the list.
    const struct
    {
        const char* name;
        std::string body;
    } cases[] = {
        {"as written", body},
        {"no entries", "<version>4</version><users></users>"},
        {"numbers out of range and spaced", Replaced(body, "<id>9</id>", "<id> 99999999999 </id>")},
        {"field missing", Replaced(body, "<its>0</its>\r\n", "")},
        {"fields swapped", Replaced(body, "<ts>3</ts>\r\n<dnd>1</dnd>", "<dnd>1</dnd>\r\n<ts>3</ts>")},
        {"attribute", Replaced(body, "<user>", "<user a=\"1\">")},
        {"empty element", Replaced(body, "<name>bob</name>", "<name/>")},
        {"line end missing", Replaced(body, "<id>8</id>\r\n", "<id>8</id>")},
        {"last entry unclosed", Replaced(body, "\r\n</user></users>", "\r\n</users>")},
        {"bytes after the list", body + "x"},
        {"list left open", Replaced(body, "</users>", "</userz>")},
        {"line break after the version", Replaced(body, "</version>", "</version>\r\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        People shortcut;
        People general;
        ExpectSameAsGeneralReader(shortcut, general, c.body);
    }
    People loaded;
    ASSERT_TRUE(loaded.Parse(written.Serialize()));
    EXPECT_EQ(loaded.size(), 5u);
    EXPECT_EQ(loaded.Get(7)->name, "bob");
    EXPECT_EQ(loaded.Get(11)->name, "nul");
}

// Stored files are in name order and skip the sort; any other order must still end
// sorted, stably, through either reader.
TEST(PeopleFile, LoadsInNameOrderWhateverTheFileOrder)
{
    // Ids are given from 1 in file order, so the expected ids show where each name went. For b, a,
    // B, A the result is 2, 4, 1, 3: both a's come first, then both b's, each pair in file order.
    // The escaped names have to be compared decoded, since "<" sorts before ">" but "&lt;" sorts
    // after "&gt;".
    const struct
    {
        const char* name;
        std::vector<const char*> names;
        std::vector<int> ids;
    } cases[] = {
        {"in order", {"Ann", "bob", "Cy"}, {1, 2, 3}},
        {"first pair swapped", {"bob", "Ann", "Cy"}, {2, 1, 3}},
        {"last pair swapped", {"Ann", "Cy", "bob"}, {1, 3, 2}},
        {"equal names in order", {"a", "A", "a"}, {1, 2, 3}},
        {"equal names after a swap", {"b", "a", "B", "A"}, {2, 4, 1, 3}},
        {"escaped names", {"a&b", "a<b", "a>b"}, {1, 2, 3}},
        {"escaped names swapped", {"a>b", "a&b"}, {2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        People written;
        int id = 1;
        for (const char* name : c.names)
            Add(written, id++, name);
        const std::string body = BodyOf(written.Serialize());
        for (const Text& file : {WithCheckLine(body), ForGeneralReader(body)})
        {
            People loaded;
            ASSERT_TRUE(loaded.Parse(file));
            // The set keeps the order in which ids are put in, which is what makes it usable for
            // checking the order of the list.
            PeopleSet ids;
            loaded.ListAll(ids);
            EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.ids);
        }
    }
}

TEST(PeopleFile, SaveAndLoadThroughTheCacheFolder)
{
    TempFolder temp(true);
    Documents documents;
    documents.Init();
    People people;
    Add(people, 7, "bob", 3)->dnd = true;
    Add(people, 8, "ann", 4);
    ASSERT_TRUE(people.Save(documents));
    EXPECT_EQ(Text(TempFolder::ReadFile(documents.BasePath() + "UsersList.txt")), people.Serialize());

    People loaded;
    ASSERT_TRUE(loaded.Load(documents));
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"ann", "bob"}));

    TempFolder::WriteFile(documents.BasePath() + "UsersList.txt", "garbage");
    // The list still holds ann and bob here, so a failed load has to clear them.
    EXPECT_FALSE(loaded.Load(documents));
    EXPECT_TRUE(loaded.empty());
}

TEST(PeopleLookup, GetNameByState)
{
    People people;
    Add(people, 7, "bob");
    Add(people, 42, "not yet", 1, false);
    // Id 42 has a name but is not loaded, so its number in brackets stands in for it. For the
    // unknown id 43 the output is emptied, so a caller never sees the stale text.
    const struct
    {
        int id;
        bool known;
        const char* name;
    } cases[] = {
        {7, true, "bob"},
        {42, true, "[42]"},
        {43, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        Text name("stale");
        EXPECT_EQ(people.GetName(c.id, name), c.known);
        EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(people.Get(43), nullptr);
    // Looking up a missing id does not add it.
    EXPECT_EQ(people.size(), 2u);
}

TEST(PeopleLookup, GetOrAddWithStampMarksOnlyChangedStampsForReload)
{
    People people;
    PeopleEntry* bob = Add(people, 7, "bob", 3);
    // An equal stamp leaves the entry alone. A different one is stored and clears the loaded flag,
    // which asks for a new fetch.
    EXPECT_EQ(people.GetOrAdd(7, 3), bob);
    EXPECT_TRUE(bob->loaded);
    EXPECT_EQ(people.GetOrAdd(7, 4), bob);
    EXPECT_FALSE(bob->loaded);
    EXPECT_EQ(bob->ts, 4);

    PeopleEntry* fresh = people.GetOrAdd(8, 6);
    EXPECT_EQ(fresh->id, 8);
    EXPECT_EQ(fresh->ts, 6);
    EXPECT_FALSE(fresh->loaded);
    EXPECT_EQ(people.size(), 2u);
}

TEST(PeopleLookup, SetsInAndOut)
{
    People people;
    Add(people, 7, "bob", 3);
    // Id 7 is already in the list and stays one entry; 9 and 10 are added without a stamp.
    people.AddSet(PeopleSet{9, 7, 10});
    people.GetOrAdd(11, 5);
    PeopleSet all{1, 2};
    people.ListAll(all);
    EXPECT_EQ(all, (PeopleSet{7, 9, 10, 11}));

    PeopleSet needs{1};
    EXPECT_TRUE(people.GetNeedsLoad(needs, false));
    // With false, only 11 is listed, because it has a stamp and is not loaded. With true, 9 and 10
    // are listed as well, though they have no stamp. Loaded entries such as 7 are left out both
    // times, and whatever the set held before is replaced.
    EXPECT_EQ(needs, PeopleSet{11});
    EXPECT_TRUE(people.GetNeedsLoad(needs, true));
    EXPECT_EQ(needs, (PeopleSet{9, 10, 11}));

    People loadedOnly;
    Add(loadedOnly, 1, "a");
    EXPECT_FALSE(loadedOnly.GetNeedsLoad(needs, true));
    EXPECT_TRUE(needs.empty());
}

TEST(PeopleSort, StableByNameWithAsciiLettersFolded)
{
    // The underscore (0x5F) lies between "Z" (0x5A) and "z" (0x7A), so it sorts after both letters
    // only if they fold to upper case. The byte 0xe9 comes before "b", as its value of -23 in a
    // signed char would place it.
    const struct
    {
        const char* name;
        std::vector<const char*> names;
        std::vector<std::string> sorted;
    } cases[] = {
        {"letter case", {"bob", "Alice", "alice", "Bo"}, {"Alice", "alice", "Bo", "bob"}},
        {"equal names keep their order", {"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
        {"letters fold to upper case", {"z", "_", "Z"}, {"z", "Z", "_"}},
        {"high bytes before the end", {"ab", "a\xe9"}, {"a\xe9", "ab"}},
        {"one entry", {"x"}, {"x"}},
        {"already in order", {"A", "a", "b"}, {"A", "a", "b"}},
        {"in order but the last", {"a", "b", "c", "B"}, {"a", "b", "B", "c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        People people;
        int id = 1;
        for (const char* name : c.names)
            Add(people, id++, name);
        people.Sort();
        EXPECT_EQ(Names(people), c.sorted);
    }
}

TEST(PeopleSort, AgreesWithSimilarCompareOnEveryKindOfByte)
{
    // Names over an alphabet of folded letters, punctuation either side of the letters,
    // high bytes and a NUL, in a fixed pseudo-random order.
    const char alphabet[] = {'a', 'A', 'b', 'Z', 'z', '_', '@', '0', '\x7f', '\x80', '\xe9', '\xff', '\0'};
    People people;
    unsigned seed = 12345;
    for (int id = 1; id <= 2000; ++id)
    {
        seed = seed * 1103515245u + 12345u;
        std::string name;
        // The top three bits of a 32-bit seed give lengths from 0 to 7. Such short names repeat
        // often among 2000 entries, which puts the stability of the sort to the test.
        for (unsigned length = seed >> 29; length > 0; --length)
        {
            seed = seed * 1103515245u + 12345u;
            // The character is taken from the higher bits, as the low bits of such a generator
            // repeat after short periods.
            name.push_back(alphabet[(seed >> 16) % sizeof(alphabet)]);
        }
        Add(people, id, "")->name = Text(name);
    }
    std::vector<const PeopleEntry*> expected(people.begin(), people.end());
    // SimilarCompare is true when its argument belongs before the object it is called on, hence
    // the swapped operands.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const PeopleEntry* a, const PeopleEntry* b) { return b->name.SimilarCompare(a->name); });
    people.Sort();
    ASSERT_EQ(people.size(), expected.size());
    // Pointers are compared, not names, so two entries with equal names in the wrong order also
    // fail.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(people[i], expected[i]) << "at " << i;
}
