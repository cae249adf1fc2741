/*
 * Checks how a folder is listed, filtered, walked and turned into text, using small trees built on
 * disk. Analyze fills the entries; Next and NextName then walk them with a position that Rewind
 * resets, while GetFileName and GetPath take an index. Listings of several items are compared as
 * sets, so the tests do not depend on the order in which the file system returns names.
 */
#include "kivFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>

namespace
{
std::string Str(const kivText& text)
{
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

// Walks from the current position to the end and does not rewind, so a second call on the same
// folder would return an empty set.
std::set<std::string> Names(kivFolder& folder)
{
    std::set<std::string> names;
    kivText name;
    while (folder.NextName(name))
        names.insert(Str(name));
    return names;
}

// a.PNG b.jpg c.gif png .hidden.png sub/ .dotdir/
void MakeTree(const TempFolder& temp)
{
    for (const char* name : {"a.PNG", "b.jpg", "c.gif", "png", ".hidden.png"})
        TempFolder::WriteFile(temp / name, name);
    mkdir((temp / "sub").c_str(), 0700);
    mkdir((temp / ".dotdir").c_str(), 0700);
}
}

TEST(kivFolder, FiltersByKindExtensionAndVisibility)
{
    TempFolder temp;
    MakeTree(temp);
    // Extensions match without regard to case: "png" accepts a.PNG and "JPG" accepts b.jpg. The
    // file named just "png" passes too, since a name without a dot counts as its own extension.
    // With a list given, .hidden.png is included although hidden items were not asked for.
    const kivText pictures("png,JPG");
    struct Case
    {
        const char* label;
        const kivText* extensions;
        bool wantFolders;
        bool wantHidden;
        unsigned long type;
        std::set<std::string> names;
    } const cases[] = {
        {"visible files", nullptr, false, false, 0, {"a.PNG", "b.jpg", "c.gif", "png"}},
        {"extensions decide, dots or not", &pictures, false, false, 0, {"a.PNG", "b.jpg", "png", ".hidden.png"}},
        {"with folders", nullptr, true, false, 0, {"a.PNG", "b.jpg", "c.gif", "png", "sub/"}},
        {"with hidden items",
         nullptr,
         true,
         true,
         0,
         {"a.PNG", "b.jpg", "c.gif", "png", ".hidden.png", "sub/", ".dotdir/"}},
        {"a type code matches no file", nullptr, true, false, kivCode("TEXT"), {"sub/"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        kivFolder folder;
        EXPECT_TRUE(folder.Analyze(kivPath(temp.Path().c_str()), c.extensions, c.wantFolders, c.wantHidden, c.type, 0,
                                   nullptr));
        // Needed beside the set comparison, because a set would silently merge an entry listed
        // twice.
        EXPECT_EQ(folder.GetCount(), c.names.size());
        EXPECT_EQ(Names(folder), c.names);
    }
}

TEST(kivFolder, WalksAndIndexesItsEntries)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "only", "x");
    kivFolder folder;
    // The folder is given with a trailing slash here, and the paths below must still contain a
    // single one before the name.
    ASSERT_TRUE(folder.Analyze(kivPath((temp.Path() + "/").c_str()), nullptr, false, false, 0, 0, nullptr));
    EXPECT_EQ(Str(folder.GetFileName(0)), "only");
    EXPECT_EQ(Str(folder.GetPath(0)), temp / "only");
    // Index 1 is one past the only entry; the answer is an empty text or path, not an error.
    EXPECT_TRUE(folder.GetFileName(1).IsEmpty());
    EXPECT_TRUE(folder.GetPath(1).IsEmpty());
    kivPath path;
    ASSERT_TRUE(folder.Next(path));
    EXPECT_EQ(Str(path), temp / "only");
    EXPECT_FALSE(folder.Next(path));
    folder.Rewind();
    EXPECT_TRUE(folder.Next(path));
}

TEST(kivFolder, EmptyListings)
{
    TempFolder temp;
    mkdir((temp / "sub").c_str(), 0700);
    kivFolder folder;
    // The folder exists, but its only item is a subfolder and folders were not asked for. An empty
    // result therefore returns false, just like a missing folder.
    EXPECT_FALSE(folder.Analyze(kivPath(temp.Path().c_str()), nullptr, false, false, 0, 0, nullptr));
    EXPECT_FALSE(folder.Analyze(kivPath((temp / "missing").c_str()), nullptr, true, true, 0, 0, nullptr));
    EXPECT_EQ(folder.GetCount(), 0u);
    // Old text in the list shows that a failed listing clears it.
    kivText list("old");
    const kivPath missing((temp / "missing").c_str());
    folder.GetTextList(&missing, list, true);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(kivFolder, TextListHoldsOneLinePerFile)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "x.txt", "x");
    mkdir((temp / "sub").c_str(), 0700);
    mkdir((temp / "sub/deeper").c_str(), 0700);
    mkdir((temp / "empty").c_str(), 0700);
    TempFolder::WriteFile(temp / "sub/y.txt", "y");
    TempFolder::WriteFile(temp / "sub/deeper/z.txt", "z");
    TempFolder::WriteFile(temp / ".hidden", "h");

    const kivPath root(temp.Path().c_str());
    kivFolder folder;
    kivText list;
    // With true the listing descends, and names are relative to the root. Folders get no line of
    // their own, so "empty" leaves no trace, and the hidden file is skipped.
    folder.GetTextList(&root, list, true);
    std::set<std::string> lines;
    for (long i = 0; i < list.LinesCount(); ++i)
        lines.insert(Str(list.Line(i)));
    EXPECT_EQ(lines, (std::set<std::string>{"x.txt", "sub/y.txt", "sub/deeper/z.txt"}));
    EXPECT_EQ(Str(list.Right(2)), "\r\n");
    // Three files give three line ends, so the last line is ended as well.
    EXPECT_EQ(list.CountCharacter('\n'), 3);

    folder.GetTextList(&root, list, false);
    EXPECT_EQ(Str(list), "x.txt\r\n");
    folder.GetTextList(nullptr, list, false); // the current entries again
    EXPECT_EQ(Str(list), "x.txt\r\n");
}
