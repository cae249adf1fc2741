/*
 * Tests paths both as text and on disk. The first tests only edit or split strings, where a
 * trailing slash marks a folder and the named items need not exist. Later ones resolve relative
 * paths against the application's base path, create and remove real folders in a TempFolder, and
 * look up system folders by code. Several operations return a bool and leave an empty result on
 * failure, so the tests check both.
 */
#include "kivPath.h"

#include "kivApplication.h"

#include "ProgramLocation.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Str(const kivText& text)
{
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

// stat follows links, so a link to a folder counts as a folder too.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One row of the editing table: edit changes a path made from the starting text, and the result is
// compared as text.
struct EditCase
{
    const char* label;
    const char* path;
    std::function<void(kivPath&)> edit;
    const char* expected;
};
}

TEST(kivPath, TextOperationsTakePathsApart)
{
    // ParentFolder drops a trailing slash before cutting, so "/a/b/c/" gives "/a/b/", whereas
    // StripName leaves a path that already ends in a slash alone. A name without a dot counts as
    // its own extension when it is read: this is why renaming "notes" to "new" gives "new.notes",
    // and inserting "_x" gives "notes_x.notes". ReplaceExtension does not do this and simply
    // appends ".txt".
    const EditCase cases[] = {
        {"strip a bare name", "name", [](kivPath& p) { p.StripName(); }, ""},
        {"strip the root", "/", [](kivPath& p) { p.StripName(); }, "/"},
        {"strip a file name", "/a/b/c.txt", [](kivPath& p) { p.StripName(); }, "/a/b/"},
        {"strip keeps a folder", "/a/b/", [](kivPath& p) { p.StripName(); }, "/a/b/"},
        {"parent of a file", "/a/b/c.txt", [](kivPath& p) { p.ParentFolder(); }, "/a/b/"},
        {"parent of a folder", "/a/b/c/", [](kivPath& p) { p.ParentFolder(); }, "/a/b/"},
        {"parent of a top folder", "/a/", [](kivPath& p) { p.ParentFolder(); }, "/"},
        {"as folder adds one slash", "/a", [](kivPath& p) { p.AsFolder().AsFolder(); }, "/a/"},
        {"as folder leaves empty", "", [](kivPath& p) { p.AsFolder(); }, ""},
        {"add as folder", "/a/", [](kivPath& p) { p.AddAsFolder("b"); }, "/a/b/"},
        {"replace name", "/a/b.txt", [](kivPath& p) { p.ReplaceFilename("c"); }, "/a/c"},
        {"replace last extension", "/a/x.tar.gz", [](kivPath& p) { p.ReplaceExtension("zip"); }, "/a/x.tar.zip"},
        {"extension for a bare name", "/a/notes", [](kivPath& p) { p.ReplaceExtension("txt"); }, "/a/notes.txt"},
        {"name keeps extension", "/a/notes", [](kivPath& p) { p.ReplaceFilenameNoExtension(kivText("new")); },
         "/a/new.notes"},
        {"insert before extension", "/a/b.txt", [](kivPath& p) { p.InsertToFilenameBeforeExtension("_2"); },
         "/a/b_2.txt"},
        {"insert into a bare name", "notes", [](kivPath& p) { p.InsertToFilenameBeforeExtension("_x"); },
         "notes_x.notes"},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        kivPath path(c.path);
        c.edit(path);
        EXPECT_EQ(Str(path), c.expected);
    }
}

TEST(kivPath, NamesAndExtensions)
{
    // Only the last dot separates the extension, so archive.tar.gz splits into "archive.tar" and
    // "gz". A leading dot counts as well, which leaves .profile with an empty name. Without a dot,
    // both parts are the whole name, and a folder's trailing slash is not part of its name.
    struct Case
    {
        const char* path;
        const char* name;
        const char* noExtension;
        const char* extension;
    } const cases[] = {
        {"/a/b/", "b", "b", "b"},
        {"/x/archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
        {"bare", "bare", "bare", "bare"},
        {"/a/.profile", ".profile", "", "profile"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const kivPath path(c.path);
        EXPECT_EQ(Str(path.GetFileName()), c.name);
        EXPECT_EQ(Str(path.GetFileNameNoExtension()), c.noExtension);
        EXPECT_EQ(Str(path.GetFileExtension()), c.extension);
    }
    EXPECT_TRUE(kivPath("/a").IsAbsolute());
    EXPECT_FALSE(kivPath("a/").IsAbsolute());
    EXPECT_TRUE(kivPath("a/").AppearsFolder());
    EXPECT_EQ(Str(kivPath("/a/b.c").GetNoFilename()), "/a/");
}

TEST(kivPath, RelativePathsResolveAgainstTheBasePath)
{
    kivApplication app;
    app.SetBasePathFromArg("/opt/tool/bin/tool");
    // Read back from the application instead of being written out here, so the test relies only on
    // the base ending in a slash, which lets relative names be appended directly.
    const std::string base = Str(*app.GetBasePath());
    ASSERT_EQ(base.back(), '/');
    EXPECT_EQ(kivPath("share/x.xml").SystemPath(&app), base + "share/x.xml");
    // An absolute path ignores the base and comes back unchanged.
    EXPECT_EQ(kivPath("/etc/x").SystemPath(&app), "/etc/x");

    kivText out;
    kivPath("y").ToSystemPath(out, &app);
    EXPECT_EQ(Str(out), base + "y");
}

TEST(kivPath, LongPathsAreNeverCut)
{
    // 1 + 300 + 5 = 306 characters: too many for the buffer of 257, but they fit into 512.
    const std::string longPath = "/" + std::string(300, 'a') + "/file";
    const kivPath path(longPath.c_str());
    char small[257];
    EXPECT_FALSE(path.ToSystemPath(small, sizeof small));
    // A path that does not fit leaves an empty string, not a shortened path that could name some
    // other file.
    EXPECT_STREQ(small, "");
    char large[512];
    ASSERT_TRUE(path.ToSystemPath(large, sizeof large));
    EXPECT_EQ(std::string(large), longPath);
    EXPECT_EQ(Str(kivPath().FromSystemPath(longPath.c_str())), longPath);
}

TEST(kivPath, CreatesAndRemovesFolders)
{
    TempFolder temp;
    const kivPath one((temp / "one").c_str());
    EXPECT_TRUE(one.CreateFolder());
    EXPECT_FALSE(one.CreateFolder()); // exists already
    // CreateFolder makes one level only and fails when the parent is missing; RecurseCreateFolder
    // below makes a, b and c in one call.
    EXPECT_FALSE(kivPath((temp / "missing/two").c_str()).CreateFolder());

    const kivPath deep((temp / "a/b/c/").c_str());
    EXPECT_TRUE(deep.RecurseCreateFolder());
    EXPECT_TRUE(IsFolder(temp / "a/b/c"));
    EXPECT_TRUE(deep.Exists());

    TempFolder::WriteFile(temp / "a/b/file.txt", "x");
    // A hidden file must go too, or the folder could not be removed at the end.
    TempFolder::WriteFile(temp / "a/.hidden", "x");
    EXPECT_FALSE(kivPath((temp / "a").c_str()).Remove()); // not empty
    EXPECT_FALSE(kivPath().Remove());

    // A link inside the tree is removed, never followed.
    TempFolder outside;
    TempFolder::WriteFile(outside / "keep.txt", "keep");
    // The link points to a folder outside the tree. If removal descended into it, keep.txt would
    // be lost, which the check after the removal would reveal.
    ASSERT_EQ(symlink(outside.Path().c_str(), (temp / "a/b/link").c_str()), 0);

    EXPECT_TRUE(kivPath((temp / "a/").c_str()).RecurseRemoveFolder());
    EXPECT_FALSE(kivPath((temp / "a").c_str()).Exists());
    EXPECT_EQ(TempFolder::ReadFile(outside / "keep.txt"), "keep");

    TempFolder::WriteFile(temp / "f", "x");
    EXPECT_TRUE(kivPath((temp / "f").c_str()).Remove());
    EXPECT_FALSE(kivPath((temp / "f").c_str()).Exists());
}

TEST(kivPath, SystemFoldersComeFromTheEnvironment)
{
    TempFolder temp(true);
    // Taken from ProgramLocation, because the folder depends on where the tests are installed or
    // built.
    const std::string install = ProgramLocation::InstallFolder();
    struct Case
    {
        const char* label;
        unsigned long code;
        std::string expected;
    } const cases[] = {
        {"preferences", kivPath::kUserPreferences, temp / "config/"},
        {"application support", kivPath::kUserApplicationSupport, temp / "data/"},
        {"temporary as support", kivPath::kUserTemporary, temp / "data/"},
        {"root", kivPath::kSystemRoot, "/"},
        {"application folder", kivPath::kApplicationFolder, install},
        {"application resources", kivPath::kApplicationResources, install + "share/vokeri/"},
        {"unknown code", kivCode("zzzz"), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starts with old text, so the unknown code can be seen to clear the path. An empty
        // expected path also stands for a failed call.
        kivPath path("previous");
        EXPECT_EQ(path.SystemFolder(c.code, false), !c.expected.empty());
        EXPECT_EQ(Str(path), c.expected);
    }

    kivPath created;
    // Neither "fresh" nor "config" exists yet, so the call with true has to create both levels.
    // The variable is set before the call because the lookup reads the environment at that time.
    setenv("XDG_CONFIG_HOME", (temp / "fresh/config").c_str(), 1);
    ASSERT_TRUE(created.SystemFolder(kivPath::kUserPreferences, true));
    EXPECT_TRUE(IsFolder(temp / "fresh/config"));

    // Temporary and system preference folders are private, never the shared /tmp.
    for (unsigned long code : {kivPath::kSystemTemporary, kivPath::kSystemPreferences})
    {
        kivPath folder;
        ASSERT_TRUE(folder.SystemFolder(code, false));
        EXPECT_NE(Str(folder), "/tmp/");
        EXPECT_EQ(folder.LastChar(), '/');
    }
}
