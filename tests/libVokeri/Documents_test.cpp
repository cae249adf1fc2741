/*
 * Checks the picture cache's index: how names and paths are formed from a kind and an id, and how
 * entries are kept with a timestamp in memory and in a text file. Init prepares the folder and
 * loads the index, an insert changes the entries and writes the file, and a lookup compares name
 * and stamp. Every test that touches the disk works in a temporary folder, and Init has to come
 * before the other calls on an object.
 */
#include "Documents.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using Vokeri::Documents;
using Vokeri::Text;

namespace
{
// Creates the cache folder in advance, so a test can put an index file there before Init reads it.
class DocumentsTest : public ::testing::Test
{
protected:
    std::string CacheFolder() const { return temp / "data/Vokeri/Cache"; }
    std::string IndexFile() const { return CacheFolder() + "/DocumentsIndex.txt"; }

    void SetUp() override { std::filesystem::create_directories(CacheFolder()); }

    TempFolder temp{true};
};
}

TEST(DocumentsNames, ComposeNameByKind)
{
    // Kinds 0 to 3 have a name pattern. -1 and 4 lie just outside on either side and give an empty
    // name.
    const struct
    {
        int kind;
        int id;
        const char* name;
    } cases[] = {
        {0, 7, "plateIPhone_7.jpg"},
        {1, 1000, "channel_1000.jpg"},
        {2, 42, "user_42.jpg"},
        {3, 1234, "plateDesktop_1234.jpg"},
        {-1, 42, ""},
        {4, 42, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Documents::ComposeName(c.kind, c.id), c.name);
    }
}

TEST(DocumentsFolder, InitMakesPrivateCacheFolderAndPathsLieInIt)
{
    // Does without the fixture, whose SetUp would create the folder first: here Init itself must
    // create it, with the right permissions.
    TempFolder temp(true);
    const std::string folder = temp / "data/Vokeri/Cache";
    Documents documents;
    documents.Init();
    EXPECT_EQ(documents.BasePath(), folder + "/");
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must be the owner's
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(documents.PathForName(3, 1234), folder + "/plateDesktop_1234.jpg");
    // A kind outside the table has no file: nothing can be written under its name.
    EXPECT_EQ(documents.PathForName(9, 1), "");
}

TEST_F(DocumentsTest, BuildPathFindsTheNameWithItsStampOrAnyStampForZero)
{
    Documents documents;
    documents.Init();
    documents.InsertNameAndTimestamp(2, 42, 7);
    // The one entry is user 42 with stamp 7. Stamp 8 misses it, 0 accepts whatever stamp is
    // stored, and another kind or id misses even with stamp 7.
    const struct
    {
        int kind;
        int id;
        int stamp;
        bool found;
    } cases[] = {
        {2, 42, 7, true}, {2, 42, 8, false}, {2, 42, 0, true}, {1, 42, 7, false}, {2, 43, 7, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.id << "@" << c.stamp);
        // Both results start out wrong, found as the opposite of what is expected, so the call
        // passes only if it sets them itself.
        Text path("stale");
        bool found = !c.found;
        documents.BuildPathForNameTimestamp(c.kind, c.id, c.stamp, path, found);
        EXPECT_EQ(found, c.found);
        // The path is filled in even when nothing is found, so a caller knows where the file would
        // belong.
        EXPECT_EQ(path, documents.PathForName(c.kind, c.id));
    }
}

TEST_F(DocumentsTest, OutOfTableKindIsRefused)
{
    Documents documents;
    documents.Init();
    documents.InsertNameAndTimestamp(7, 1, 5);
    EXPECT_TRUE(documents.empty());
    Text path("stale");
    bool found = true;
    // Stamp 0 would match any entry of that name, so a miss here cannot come from the stamp.
    documents.BuildPathForNameTimestamp(7, 1, 0, path, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(path, "");
}

TEST_F(DocumentsTest, InsertUpdatesInPlaceOrAppendsAndWritesTheIndex)
{
    Documents documents;
    documents.Init();
    documents.InsertNameAndTimestamp(2, 42, 7);
    documents.InsertNameAndTimestamp(3, 5, 1);
    // The same kind and id as the first insert: the entry takes stamp 8 but keeps its place ahead
    // of plateDesktop_5.jpg, and the count stays 2.
    documents.InsertNameAndTimestamp(2, 42, 8);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(TempFolder::ReadFile(IndexFile()), "version0\r\nuser_42.jpg,8\r\nplateDesktop_5.jpg,1\r\n");

    // A second object shares only the file with the first, so its entries prove that the index was
    // written and can be read back in order.
    Documents reloaded;
    reloaded.Init();
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[0]->name, "user_42.jpg");
    EXPECT_EQ(reloaded[0]->timestamp, 8);
    EXPECT_EQ(reloaded[1]->name, "plateDesktop_5.jpg");
    EXPECT_EQ(reloaded[1]->timestamp, 1);
}

TEST_F(DocumentsTest, LoadReadsOnlyAnIndexOfItsOwnVersion)
{
    // The first line must be exactly version0, capitals included, or no entry is loaded. After it
    // \n, \r and \r\n all end a line, and a last line without an end still counts.
    const struct
    {
        const char* name;
        std::string file;
        std::vector<std::pair<std::string, int>> entries;
    } cases[] = {
        {"empty lines skipped, any line end",
         "version0\n\r\nuser_1.jpg,3\r\rchannel_2.jpg,4",
         {{"user_1.jpg", 3}, {"channel_2.jpg", 4}}},
        {"no comma reads stamp 0", "version0\r\nuser_1.jpg\r\n", {{"user_1.jpg", 0}}},
        {"version line only", "version0\r\n", {}},
        {"capital V", "Version0\r\nuser_1.jpg,3\r\n", {}},
        {"other version", "version1\r\nuser_1.jpg,3\r\n", {}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must be written before Init, which is what loads the index.
        TempFolder::WriteFile(IndexFile(), c.file);
        Documents documents;
        documents.Init();
        std::vector<std::pair<std::string, int>> entries;
        for (const auto* entry : documents)
            entries.emplace_back(entry->name, entry->timestamp);
        EXPECT_EQ(entries, c.entries);
    }
}
