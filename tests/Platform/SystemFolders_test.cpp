/*
 * Checks where the per-user folders are placed and how missing folders are created. A table pairs
 * each folder function with its environment variable and its default below the home folder, and
 * one loop takes every row through an absolute, a relative and an unset value. The other tests
 * look at the disk for the permissions of folders that were made.
 */
#include "SystemFolders.h"
#include "TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
struct FolderCase
{
    const char* name;
    const char* variable;
    std::string (*folder)();
    const char* homeDefault;
};

const FolderCase kFolders[] = {
    {"preferences", "XDG_CONFIG_HOME", &SystemFolders::PreferencesFolder, "/.config"},
    {"application support", "XDG_DATA_HOME", &SystemFolders::ApplicationSupportFolder, "/.local/share"},
    {"caches", "XDG_CACHE_HOME", &SystemFolders::CachesFolder, "/.cache"},
};
}

TEST(SystemFolders, FollowsXdgVariablesAndFallsBackToHome)
{
    TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    for (const FolderCase& c : kFolders)
    {
        SCOPED_TRACE(c.name);
        setenv(c.variable, "/some/where/", 1);
        // The trailing slash is dropped, so callers can append "/name" without doubling it.
        EXPECT_EQ(c.folder(), "/some/where");
        setenv(c.variable, "relative/path", 1); // ignored, as the XDG rules say
        // The functions are asked again after each change, so a path remembered from an earlier
        // call would fail here.
        EXPECT_EQ(c.folder(), home.Path() + c.homeDefault);
        unsetenv(c.variable);
        EXPECT_EQ(c.folder(), home.Path() + c.homeDefault);
    }
}

TEST(SystemFolders, TemporaryFolderIsPrivateWithoutRuntimeDir)
{
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = SystemFolders::TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder, SystemFolders::TemporaryFolder()) << "one folder per process";
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask removes the file type bits, leaving the permissions: 0700 is access for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SystemFolders, EnsureFolderMakesParentsWithOwnerOnlyMode)
{
    TempFolder root;
    const std::string deep = root / "a/b/c";
    ASSERT_TRUE(SystemFolders::EnsureFolder(deep));
    EXPECT_TRUE(SystemFolders::EnsureFolder(deep)) << "an existing folder is fine";
    struct stat info;
    // Looks at the topmost new folder, since the mode must hold for the parents too and not just
    // for the last one.
    ASSERT_EQ(stat((root / "a").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    TempFolder::WriteFile(root / "file", "x");
    EXPECT_FALSE(SystemFolders::EnsureFolder(root / "file")) << "a file is not a folder";
    EXPECT_FALSE(SystemFolders::EnsureFolder(""));
}
