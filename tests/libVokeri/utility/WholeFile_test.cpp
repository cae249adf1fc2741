/*
 * Exercises saving and loading whole files through Text and Block, the path calls of Text, and the
 * sweep that clears up after interrupted saves. A save writes a temporary file in the target's
 * folder, named after the target and the saving process, and no such file remains once the save
 * succeeds. The sweep judges by that process id, so the tests fork real children to get ids of
 * processes that have ended. Each test works in its own temporary folder.
 */
#include "Block.h"
#include "TempFolder.h"
#include "Text.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Vokeri::Block;
using Vokeri::Text;
using Vokeri::WholeFile;

namespace
{
// The mask drops the file type bits that stat puts in the same field: 0100600 becomes 0600. A path
// that cannot be examined gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Counts files and folders alike, hidden ones included; the iterator leaves out "." and "..".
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

bool HasLeftover(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".vokeri-save-") != std::string::npos)
            return true;
    return false;
}

// A process that saves the file over and over until it is killed.
pid_t StartSaving(const std::string& path)
{
    // The child stays in the endless loop and never returns into the test framework. The caller
    // gets its id and has to kill it and wait for it.
    const pid_t child = fork();
    if (child == 0)
    {
        // One MiB makes a save take long enough for a kill to land in the middle of it.
        const Text bytes(std::string(1 << 20, 'x'));
        for (;;)
            bytes.Save(Text(path));
    }
    return child;
}

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = fork();
    // _exit leaves without running exit handlers or flushing output buffers inherited from the
    // parent, which would print their content twice.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still looks
    // like that of an existing process.
    waitpid(child, nullptr, 0);
    return child;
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
    // The saved file can be read and written by its owner only.
    EXPECT_EQ(ModeOf(path), 0600u);

    // An empty file is a successful load that empties the text, unlike a missing file, which fails
    // and leaves the text alone.
    ASSERT_TRUE(Text().Save(path));
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, "");
}

TEST(TextFiles, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const Text path(folder / "prefs");
    // The first content is the longer one, so writing over it in place without cutting the file
    // would leave its tail behind "second".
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
    EXPECT_FALSE(text.Load(Text(folder.Path()))); // a folder is not a file
    EXPECT_EQ(text, "kept");

    // A failed save reports on standard output, which is captured here to check the message.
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
    // Creating a folder that already exists reports false.
    EXPECT_FALSE(made.CreateFolder());
    // The group and all others get no access to the new folder.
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
    // Error 2 is ENOENT: the file is already gone.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Remove " + moved + " error 2\n");
}

TEST(TextFiles, PreferencesFolderIsMadeWhenMissing)
{
    // The variable is changed after the folder object is made, so that it points two levels down,
    // where neither folder exists yet.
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

    // A failed load must not clear the block, so the single byte put in before has to remain.
    Block kept;
    kept.push_back(7);
    EXPECT_FALSE(kept.Load(folder / "missing"));
    EXPECT_EQ(kept.size(), 1u);
}

// A save killed halfway leaves its temporary file; the next start's sweep removes it.
TEST(WholeFileLeftovers, AKillDuringASaveLeavesAFileTheSweepRemoves)
{
    TempFolder folder;
    const std::string path = folder / "prefs";
    // A save can finish between the moment its temporary file is seen and the kill, which leaves
    // nothing behind; the attempt is then repeated, up to 200 times.
    for (int attempt = 0; attempt < 200 && !HasLeftover(folder.Path()); ++attempt)
    {
        const pid_t saver = StartSaving(path);
        ASSERT_GT(saver, 0);
        // Looks every 100 microseconds and gives up after 100000 looks, about ten seconds or more,
        // so a child that never saves cannot hang the test.
        for (int wait = 0; wait < 100000 && !HasLeftover(folder.Path()); ++wait)
            usleep(100);
        kill(saver, SIGKILL);
        // The saver has to be reaped before the sweep, which spares the files of processes that
        // still exist.
        waitpid(saver, nullptr, 0);
    }
    ASSERT_TRUE(HasLeftover(folder.Path())) << "no kill landed during a save";
    WholeFile::RemoveLeftovers(folder.Path());
    EXPECT_FALSE(HasLeftover(folder.Path()));
    // Either an earlier round completed a save and the real file is there, or no save completed
    // and the folder is empty.
    EXPECT_TRUE(std::filesystem::exists(path) || EntriesIn(folder.Path()) == 0);
}

// Only the temporary files of processes that have ended go; other files stay.
TEST(WholeFileLeftovers, TheSweepRemovesOnlyTheTemporaryFilesOfEndedSaves)
{
    TempFolder folder;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getpid());
    // A name to be removed consists of a target name, the marker, the digits of an ended process
    // and exactly six characters. The other rows each break one of these: a running process, seven
    // characters, no id, a sign before the id, no target name, or no marker.
    struct Case
    {
        std::string name;
        bool removed;
    } cases[] = {
        {"prefs.vokeri-save-" + dead + "-Ab3dEf", true},
        {"channelslist.xml.vokeri-save-" + dead + "-000000", true},
        {"prefs.vokeri-save-" + alive + "-Ab3dEf", false}, // a save in progress
        {"prefs.vokeri-save-" + dead + "-Ab3dEfG", false},
        {"prefs.vokeri-save--Ab3dEf", false},
        {"prefs.vokeri-save-+" + dead + "-Ab3dEf", false},
        {".vokeri-save-" + dead + "-Ab3dEf", false},
        {"prefs.Ab3dEf", false},
        {"prefs.backup", false},
        {"prefs", false},
    };
    for (const Case& c : cases)
        TempFolder::WriteFile(folder / c.name, "x");
    // A folder stays even when its name fits the pattern in full.
    std::filesystem::create_directory(folder / ("sub.vokeri-save-" + dead + "-Ab3dEf"));
    // The folder is given with a trailing slash here and without one in the test above; the sweep
    // accepts both.
    WholeFile::RemoveLeftovers(folder.Path() + "/");
    for (const Case& c : cases)
        EXPECT_EQ(!std::filesystem::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folder / ("sub.vokeri-save-" + dead + "-Ab3dEf")));
}
