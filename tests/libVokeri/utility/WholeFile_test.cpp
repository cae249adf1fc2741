#include "Block.h"
#include "TempFolder.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using Vokeri::Block;
using Vokeri::Text;

namespace
{
mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

size_t EntriesIn(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        (void)entry;
        ++count;
    }
    return count;
}
}

TEST(TextFiles, SaveAndLoadKeepEveryByte)
{
    TempFolder folder;
    const Text path(folder / "f.bin");
    const std::string bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(Text(bytes).Save(path));
    Text loaded("old");
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, bytes);
    EXPECT_EQ(ModeOf(path), 0600u);

    ASSERT_TRUE(Text().Save(path));
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, "");
}

TEST(TextFiles, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const Text path(folder / "prefs");
    ASSERT_TRUE(Text("first version, the longer one").Save(path));
    ASSERT_TRUE(Text("second").Save(path));
    EXPECT_EQ(TempFolder::ReadFile(path), "second");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(TextFiles, FailuresLeaveTheTextAndTheOldFileAlone)
{
    TempFolder folder;
    Text text("kept");
    EXPECT_FALSE(text.Load(Text(folder / "missing")));
    EXPECT_FALSE(text.Load(Text(folder.Path())));  // a folder is not a file
    EXPECT_EQ(text, "kept");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(text.Save(Text(folder / "no/such/folder/file")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " error saving file\n");
}

TEST(TextFiles, FoldersAndPaths)
{
    TempFolder folder(true);
    const Text preferences = Text().SetToPreferencesPath();
    EXPECT_EQ(preferences, folder.Path() + "/config/");
    const Text documents = Text().SetToDocumentsPath();
    EXPECT_EQ(documents, folder.Path() + "/data/");

    Text made(folder / "made");
    EXPECT_TRUE(made.CreateFolder());
    EXPECT_FALSE(made.CreateFolder());
    EXPECT_EQ(ModeOf(made) & 0077, 0u);

    Text file(made);
    file.AddPathSeparator().Add("x");
    EXPECT_FALSE(file.PathExists());
    ASSERT_TRUE(Text("1").Save(file));
    EXPECT_TRUE(file.PathExists());
    const Text moved(folder / "moved");
    EXPECT_TRUE(file.PathMove(moved));
    EXPECT_FALSE(file.PathExists());
    EXPECT_TRUE(moved.PathRemove());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(moved.PathRemove());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Remove " + moved + " error 2\n");
}

TEST(TextFiles, PreferencesFolderIsMadeWhenMissing)
{
    TempFolder folder(true);
    const std::string nested = folder / "deep/config";
    setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
    EXPECT_EQ(Text().SetToPreferencesPath(), nested + "/");
    EXPECT_EQ(ModeOf(nested), 0700u);
}

TEST(BlockFiles, SaveAndLoadWholeFiles)
{
    TempFolder folder;
    const std::string path = folder / "picture";
    Block block;
    block.assign({0x89, 'P', 'N', 'G', 0, 0xFF});
    ASSERT_TRUE(block.Save(path));
    Block loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, block);

    ASSERT_TRUE(Block().Save(path));
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_TRUE(loaded.empty());

    Block kept;
    kept.push_back(7);
    EXPECT_FALSE(kept.Load(folder / "missing"));
    EXPECT_EQ(kept.size(), 1u);
}
