/*
 * Tests resource packs: a folder tree is packed into one file, opened, looked up by name and
 * unpacked again. MakeTree writes the tree that the packer reads, while WritePack builds packs
 * directly from atoms to get versions and names the packer would not produce. Open reads the
 * directory that the lookups need, whereas Unpack takes the pack's path itself. Failures are
 * checked by return value and by what remains in memory or on disk.
 */
#include "kivResourcePack.h"

#include "kivAtomsFile.h"
#include "kivFileDump.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Str(const kivText& text)
{
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

kivPath PathOf(const std::string& s)
{
    return kivPath(s.c_str());
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The resource tree of the tests: name inside the pack -> bytes.
const std::map<std::string, std::string> kTree = {
    {"/layouts/main.xml", "<window/>"},
    {"/layouts/dialogs/deep/about.xml", "<about/>"},
    {"/images/logo.png", std::string("\x89PNG\0\x01", 6)},
    {"/empty.txt", ""},
    {"/sounds/online.raw", std::string(70000, '\x7f')},
};

// Writes the files of kTree and adds hidden ones that are not in it, so a packer that picked those
// up would break the comparisons with kTree. The tree includes an empty file and one with a zero
// byte.
void MakeTree(const std::string& root)
{
    for (const auto& [name, bytes] : kTree)
    {
        const kivPath file((root + name).c_str());
        file.GetNoFilename().RecurseCreateFolder();
        TempFolder::WriteFile(root + name, bytes);
    }
    TempFolder::WriteFile(root + "/.DS_Store", "hidden");
    mkdir((root + "/.git").c_str(), 0700);
    TempFolder::WriteFile(root + "/.git/config", "hidden");
}

// A pack written atom by atom, for packs the packer would never make.
void WritePack(const std::string& path, long version, const std::map<std::string, std::string>& entries)
{
    kivAtomsFile atoms;
    // Inside a helper, ASSERT_TRUE returns from the helper only; the calling test goes on and
    // fails later, without a pack.
    ASSERT_TRUE(atoms.Open(PathOf(path), kivFile::kOpenWrite, 0, 0));
    atoms.WriteLong(kivCode("eRpk"), version);
    atoms.WriteLong(kivCode("sCnt"), static_cast<long>(entries.size()));
    for (const auto& [name, bytes] : entries)
    {
        atoms.WriteText(kivCode("Name"), kivText(name.c_str()));
        atoms.WriteLong(kivCode("Size"), static_cast<long>(bytes.size()));
        atoms.WriteAtom(kivCode("Data"), bytes.data(), bytes.size());
    }
    atoms.WriteLong(kivCode("Rend"), 0);
    atoms.Close();
}
}

TEST(kivResourcePack, PackServeAndUnpackRoundTrip)
{
    TempFolder temp;
    MakeTree(temp / "res");
    kivResourcePack pack;
    // The source folder is given without a trailing slash, so the stored names begin with one, as
    // in kTree.
    ASSERT_TRUE(pack.Pack(PathOf(temp / "res"), PathOf(temp / "res.prs")));
    EXPECT_EQ(pack.GetResourcesCount(), 0u); // packing leaves no directory behind

    ASSERT_TRUE(pack.Open(PathOf(temp / "res.prs")));
    // Checked before the names go into a map, since the map would merge an entry that was stored
    // twice.
    ASSERT_EQ(pack.GetResourcesCount(), kTree.size());
    std::map<std::string, std::string> served;
    for (unsigned long i = 0; i < pack.GetResourcesCount(); ++i)
    {
        kivPath name;
        ASSERT_TRUE(pack.GetResourceName(i, name));
        kivFileDump dump;
        ASSERT_TRUE(pack.GetResource(name, dump));
        // Built with the stored length because the image contains a zero byte.
        served[Str(name)] = std::string(static_cast<const char*>(dump.GetData()), dump.GetLength());
    }
    EXPECT_EQ(served, kTree);
    kivPath ignored;
    // The count itself is one past the last valid index and must be refused.
    EXPECT_FALSE(pack.GetResourceName(pack.GetResourcesCount(), ignored));

    // The destination exists before unpacking, while the subfolders of the tree do not, so Unpack
    // has to create them.
    mkdir((temp / "out").c_str(), 0700);
    ASSERT_TRUE(pack.Unpack(PathOf(temp / "res.prs"), PathOf(temp / "out")));
    for (const auto& [name, bytes] : kTree)
        EXPECT_EQ(TempFolder::ReadFile(temp / "out" + name), bytes) << name;
    EXPECT_FALSE(Exists(temp / "out/.DS_Store"));
    EXPECT_FALSE(Exists(temp / "out/.git"));
}

TEST(kivResourcePack, LookupsNeedTheExactName)
{
    TempFolder temp;
    MakeTree(temp / "res");
    kivResourcePack pack;
    ASSERT_TRUE(pack.Pack(PathOf(temp / "res"), PathOf(temp / "res.prs")));
    EXPECT_FALSE(pack.ResourceExists(kivPath("/layouts/main.xml"))); // closed pack
    ASSERT_TRUE(pack.Open(PathOf(temp / "res.prs")));
    // The leading slash may be left out, but letter case counts, and a folder or an empty name
    // finds nothing.
    struct Case
    {
        const char* name;
        bool found;
    } const cases[] = {
        {"layouts/main.xml", true}, {"/layouts/main.xml", true}, {"/Layouts/main.xml", false},
        {"/layouts/", false},       {"/empty.txt", true},        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivResourcePack::fileElem* entry = nullptr;
        EXPECT_EQ(pack.GetResourceElement(kivPath(c.name), entry), c.found);
        kivFileDump dump;
        EXPECT_EQ(pack.GetResource(kivPath(c.name), dump), c.found);
    }
    kivResourcePack::fileElem* a = nullptr;
    kivResourcePack::fileElem* b = nullptr;
    ASSERT_TRUE(pack.GetResourceElement(kivPath("layouts/main.xml"), a));
    ASSERT_TRUE(pack.GetResourceElement(kivPath("/layouts/main.xml"), b));
    // Both spellings reach the same entry, not two equal copies. Its size of 9 is the length of
    // "<window/>".
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->dataSize, 9u);
    pack.Close();
    EXPECT_FALSE(pack.ResourceExists(kivPath("/layouts/main.xml")));
}

TEST(kivResourcePack, FolderGivenWithSlashStoresUnfindableNames)
{
    TempFolder temp;
    MakeTree(temp / "res");
    kivResourcePack pack;
    // With the slash, stored names lose their leading one. A lookup treats "layouts/main.xml" like
    // "/layouts/main.xml", so even the name read from the pack finds nothing. Callers that want
    // lookups to work must pass the folder without the slash.
    ASSERT_TRUE(pack.Pack(PathOf(temp / "res/"), PathOf(temp / "res.prs")));
    ASSERT_TRUE(pack.Open(PathOf(temp / "res.prs")));
    kivPath name;
    ASSERT_TRUE(pack.GetResourceName(0, name));
    EXPECT_NE(name.c_text()[0], '/');
    EXPECT_FALSE(pack.ResourceExists(name));
}

TEST(kivResourcePack, RejectsOtherVersionsAndDamagedDirectories)
{
    TempFolder temp;
    // Apart from its version number this pack is built like the good one below, so the version
    // alone causes the refusal.
    WritePack(temp / "v2.prs", 2, {{"/a", "x"}});
    kivResourcePack pack;
    EXPECT_FALSE(pack.Open(PathOf(temp / "v2.prs")));
    EXPECT_EQ(pack.GetResourcesCount(), 0u);
    EXPECT_FALSE(pack.Unpack(PathOf(temp / "v2.prs"), PathOf(temp / "out")));

    WritePack(temp / "good.prs", 1, {{"/a", "12345"}, {"/b", std::string(100, 'b')}});
    const std::string whole = TempFolder::ReadFile(temp / "good.prs");
    // Takes away the last 60 bytes, and with them the closing atom. Open must then fail and keep
    // no entries, not even the first one, which is still whole.
    TempFolder::WriteFile(temp / "cut.prs", whole.substr(0, whole.size() - 60));
    EXPECT_FALSE(pack.Open(PathOf(temp / "cut.prs")));
    EXPECT_EQ(pack.GetResourcesCount(), 0u);
    EXPECT_FALSE(pack.Open(PathOf(temp / "missing.prs")));
    // The same object opens a good pack after several failures, so a failed Open leaves nothing
    // behind that blocks the next.
    EXPECT_TRUE(pack.Open(PathOf(temp / "good.prs")));
}

TEST(kivResourcePack, UnpackRefusesNamesThatLeaveTheDestination)
{
    // Refused are names that climb with "..", contain "." or an empty part, lack the leading
    // slash, or end in a slash and so name no file.
    const char* const names[] = {"/../escape", "/sub/../../escape", "escape", "/./escape", "//escape", "/dir/"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        TempFolder temp;
        mkdir((temp / "dest").c_str(), 0700);
        WritePack(temp / "bad.prs", 1, {{name, "evil"}});
        kivResourcePack pack;
        EXPECT_FALSE(pack.Unpack(PathOf(temp / "bad.prs"), PathOf(temp / "dest")));
        EXPECT_FALSE(Exists(temp / "escape"));
        // Where "escape" would land if it were simply appended to the destination path: "dest" +
        // "escape" is a file beside the folder. The names with ".." would end at the path checked
        // above.
        EXPECT_FALSE(Exists(temp / "destescape"));
    }
}

TEST(kivResourcePack, PackReportsFailedWrites)
{
    TempFolder temp;
    // Built before the limit is set, since the tree holds a file of 70000 bytes that could not be
    // written under a limit of 4096. The same file guarantees that packing runs into the limit.
    MakeTree(temp / "res");
    const std::string packPath = temp / "res.prs";
    // Exit code 1 means that Pack claimed success, 2 that it failed but left a partial pack, and 0
    // that it failed and removed the file.
    EXPECT_EXIT(
        {
            LimitFileSize(4096);
            kivResourcePack pack;
            const bool packed = pack.Pack(PathOf(temp / "res"), PathOf(packPath));
            std::_Exit(packed ? 1 : Exists(packPath) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "");
}
