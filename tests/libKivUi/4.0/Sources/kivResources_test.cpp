/*
 * Checks kivResources over its two back ends, a plain folder (.frs) and a packed file (.prs). The
 * fixture writes one known tree to a temporary folder, packs it and sets the application's base
 * path beside both, so that the same lookups can run on each and be compared byte for byte.
 * Further tests cover names that try to leave the resources, and the state with nothing loaded.
 * The start-up search is tested twice: a recording subclass lists the places it tries, and real
 * files show which place wins.
 */
#include "kivResources.h"

#include "kivApplication.h"
#include "kivFileDump.h"
#include "kivResourcePack.h"
#include "kivTextFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Str(const kivText& text)
{
    // Built from pointer and length, so zero bytes inside the text survive the copy.
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

std::string Layout(const char* name, const char* size)
{
    // The nested item has a name of its own, 'butn', so a search that looked deeper than the
    // layout's own name would find it and fail the test.
    std::string body = std::string("<kiv><content>\n  <name>") + name + "</name>\n";
    // A null size leaves the element out, which gives the tests a layout whose size cannot be
    // read.
    if (size)
        body += std::string("  <size>") + size + "</size>\n";
    return body + "  <item><name>butn</name></item>\n</content></kiv>\n";
}

// The resource tree of the tests, relative to the resource folder.
const std::map<std::string, std::string> kTree = {
    {"kiv.frs", ""},
    {"layouts/main.xml", Layout("main", "320,240")},
    {"layouts/notes.txt", Layout("main", "1,1")},
    {"layouts/sub/about.XML", Layout("abou", nullptr)},
    {"menus/main.xml", Layout("main", nullptr)},
    {"images/logo.png", std::string("\x89PNG\0\x01\xff", 7)},
    {"aux/online.raw", std::string(3000, '\x7f')},
    {"texts/hello.txt", "hello\r\n"},
    {"top.txt", "at the top"},
};

void WriteTree(const std::string& root, const std::map<std::string, std::string>& tree)
{
    for (const auto& [name, bytes] : tree)
    {
        // The path is cut back to its parent, so every folder on the way exists before the file is
        // written.
        std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
        TempFolder::WriteFile(root + "/" + name, bytes);
    }
}

std::vector<std::string> SortedLines(const kivText& list)
{
    std::vector<std::string> lines;
    for (long i = 0; i < list.LinesCount(); ++i)
        lines.push_back(Str(list.Line(i)));
    // The order of a folder listing is up to the file system, so lists are sorted before they are
    // compared.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// One application whose base path is <temp>/app/, so relative resource paths land there.
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's path is app/bin/vokeri, and the base path derived from it is app/, not
        // app/bin/.
        app.SetBasePathFromArg((temp / "app/bin/vokeri").c_str());
        WriteTree(temp / "app/Res.frs", kTree);
        kivResourcePack packer;
        // Packed from the tree just written, so the two back ends hold the same resources.
        ASSERT_TRUE(packer.Pack(kivPath((temp / "app/Res.frs").c_str()), kivPath((temp / "app/Res.prs").c_str())));
        // Lies next to the resource folder, one level above its root, as the target for names that
        // climb out.
        TempFolder::WriteFile(temp / "app/outside.txt", "outside");
        resources.SetApplication(&app);
    }

    // Declared first and so destroyed last, after the resources that may still use files in it.
    TempFolder temp;
    kivApplication app;
    kivResources resources;
};

const char* const kBackEnds[] = {"Res.frs", "Res.prs"};
}

TEST(kivResourcesPaths, ComposePathPutsTheTypesFolderFirst)
{
    struct Case
    {
        // Types are compared with their case: 'LAYA' gets no folder, just like the unknown 'xxxx'.
        // Other tests use 'xxxx' to reach files at the root of the resources.
        const char* type;
        const char* expected;
    } const cases[] = {
        {"auxr", "aux/main.xml"},    {"fnts", "fonts/main.xml"},   {"gltx", "textures/main.xml"},
        {"imag", "images/main.xml"}, {"laya", "layouts/main.xml"}, {"lnks", "links/main.xml"},
        {"mdls", "models/main.xml"}, {"menu", "menus/main.xml"},   {"scrp", "scripts/main.xml"},
        {"text", "texts/main.xml"},  {"xxxx", "main.xml"},         {"LAYA", "main.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        kivText path;
        kivResources::ComposePath(kivText("main.xml"), kivText(c.type).ToSignature(), path);
        EXPECT_EQ(Str(path), c.expected);
    }
}

TEST_F(ResourcesTest, TheExtensionPicksTheBackEnd)
{
    // The extension is accepted in upper case too, while the lookup of resource names does respect
    // case.
    WriteTree(temp / "app/Caps.FRS", {{"kiv.frs", ""}, {"top.txt", ""}});
    // A folder with the right extension but without the kiv.frs file inside is refused.
    std::filesystem::create_directories(temp / "app/NoMarker.frs/layouts");
    TempFolder::WriteFile(temp / "app/Garbage.prs", "not a pack at all");
    struct Case
    {
        const char* path;
        bool loads;
        bool fileOriented;
    } const cases[] = {
        {"Res.frs", true, true},        {"Res.prs", true, false},      {"Caps.FRS", true, true},
        {"NoMarker.frs", false, false}, {"Missing.frs", false, false}, {"Missing.prs", false, false},
        {"Garbage.prs", false, false},  {"Res.zip", false, false},     {"Res", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A good set is loaded before each case, so a failed Load that kept it would show up as
        // top.txt still being readable.
        ASSERT_TRUE(resources.Load("Res.frs"));
        // Every Load closes what was loaded, whether or not the new one loads.
        EXPECT_EQ(resources.Load(c.path), c.loads);
        EXPECT_EQ(resources.IsFileOriented(), c.fileOriented);
        kivFileDump dump;
        EXPECT_EQ(resources.GetDataFile(kivText("top.txt"), kivCode("xxxx"), dump), c.loads);
    }
    EXPECT_FALSE(resources.Load(static_cast<const char*>(nullptr)));
}

TEST_F(ResourcesTest, FolderAndPackServeTheSameResources)
{
    struct Case
    {
        const char* name;
        const char* type;
        // The misses each have their own reason: the type picks another folder, the case differs,
        // 'sub' is a folder and not a resource, and "layouts/main.xml" would be looked up as
        // layouts/layouts/main.xml.
        bool found;
    } const cases[] = {
        {"main.xml", "laya", true},  {"sub/about.XML", "laya", true}, {"main.xml", "menu", true},
        {"logo.png", "imag", true},  {"online.raw", "auxr", true},    {"hello.txt", "text", true},
        {"top.txt", "xxxx", true},   {"main.xml", "imag", false},     {"MAIN.xml", "laya", false},
        {"gone.xml", "laya", false}, {"sub", "laya", false},          {"layouts/main.xml", "laya", false},
    };
    for (const char* backEnd : kBackEnds)
    {
        ASSERT_TRUE(resources.Load(backEnd)) << backEnd;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(backEnd) + " " + c.type + " " + c.name);
            const unsigned long type = kivText(c.type).ToSignature();
            kivTextFile text;
            // Old content, to show that a successful read replaces the text and does not append to
            // it.
            text.Set("stale");
            kivFileDump dump;
            EXPECT_EQ(resources.GetTextFile(c.name, type, text), c.found);
            EXPECT_EQ(resources.GetDataFile(kivText(c.name), type, dump), c.found);
            if (!c.found)
                continue;
            kivText composed;
            kivResources::ComposePath(kivText(c.name), type, composed);
            // The expected bytes come from the tree, looked up by the composed path. They include
            // a zero byte in logo.png, 3000 bytes in online.raw and a CRLF in hello.txt, so text
            // and data must both arrive unchanged.
            const std::string& bytes = kTree.at(Str(composed));
            EXPECT_EQ(Str(text), bytes);
            EXPECT_EQ(std::string(static_cast<const char*>(dump.GetData()), dump.GetLength()), bytes);
        }
    }
}

TEST_F(ResourcesTest, ListsAndLayoutLookupsAgreeOnBothBackEnds)
{
    using Lines = std::vector<std::string>;
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        ASSERT_TRUE(resources.Load(backEnd));
        // Starts with a line in it, which must be gone after the first fill.
        kivText list("stale\r\n");
        resources.FillResourceList(kivResources::kLayouts, list, false);
        EXPECT_EQ(SortedLines(list), (Lines{"main.xml", "notes.txt"}));
        resources.FillResourceList(kivResources::kLayouts, list, true);
        // With sub-folders included, names are relative to the type's folder, in the form
        // GetTextFile accepts.
        EXPECT_EQ(SortedLines(list), (Lines{"main.xml", "notes.txt", "sub/about.XML"}));
        resources.FillResourceList(kivResources::kModels, list, true);
        // The tree has no models folder; that gives an empty list, not the one from the call
        // before.
        EXPECT_EQ(list.Length(), 0);

        // notes.txt names 'main' too but is not an XML file; the search is per type.
        kivText name;
        EXPECT_TRUE(resources.SearchElementBySignature(kivResources::kLayouts, kivCode("main"), name));
        EXPECT_EQ(Str(name), "main.xml");
        EXPECT_TRUE(resources.SearchElementBySignature(kivResources::kLayouts, kivCode("abou"), name));
        EXPECT_EQ(Str(name), "sub/about.XML");
        EXPECT_TRUE(resources.SearchElementBySignature(kivResources::kMenus, kivCode("main"), name));
        EXPECT_EQ(Str(name), "main.xml");
        // 'butn' is the name of an item inside the layouts, not of a layout.
        EXPECT_FALSE(resources.SearchElementBySignature(kivResources::kLayouts, kivCode("butn"), name));
        EXPECT_FALSE(resources.SearchElementBySignature(kivResources::kImages, kivCode("main"), name));

        long width = 0;
        long height = 0;
        EXPECT_TRUE(resources.GetLayoutSize("main.xml", width, height));
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        // Found, but without a size element, so it fails just like the missing file below.
        EXPECT_FALSE(resources.GetLayoutSize("sub/about.XML", width, height));
        EXPECT_FALSE(resources.GetLayoutSize("gone.xml", width, height));
    }
}

TEST_F(ResourcesTest, TheFirstLayoutOfANameInListOrderWins)
{
    // Pack order is the order of the entries as written, so the pack shows it exactly.
    WriteTree(temp / "app/Twins.frs",
              {{"layouts/a/one.xml", Layout("twin", "1,1")}, {"layouts/b/two.xml", Layout("twin", "2,2")}});
    kivResourcePack packer;
    ASSERT_TRUE(packer.Pack(kivPath((temp / "app/Twins.frs").c_str()), kivPath((temp / "app/Twins.prs").c_str())));
    ASSERT_TRUE(resources.Load("Twins.prs"));
    kivText list;
    resources.FillResourceList(kivResources::kLayouts, list, true);
    ASSERT_EQ(list.LinesCount(), 2);
    kivText name;
    ASSERT_TRUE(resources.SearchElementBySignature(kivResources::kLayouts, kivCode("twin"), name));
    // Which twin comes first depends on the order in which the folder was read while packing, so
    // the test compares with the list and not with a fixed name.
    EXPECT_EQ(Str(name), Str(list.Line(0)));
}

TEST_F(ResourcesTest, OnlyAFolderIsWrittenAndHasFullPaths)
{
    kivTextFile text;
    text.Set("<kiv/>");
    // Holds a value beforehand, to show that a refused call empties the path and leaves no old one
    // to be used by mistake.
    kivPath full("stale");

    ASSERT_TRUE(resources.Load("Res.prs"));
    EXPECT_FALSE(resources.PutTextFile("main.xml", kivResources::kLayouts, text));
    EXPECT_FALSE(resources.GetFullPath(kivText("main.xml"), kivResources::kLayouts, full));
    EXPECT_TRUE(full.IsEmpty());

    ASSERT_TRUE(resources.Load("Res.frs"));
    EXPECT_TRUE(resources.PutTextFile("main.xml", kivResources::kLayouts, text));
    // Read directly from the disk, so the check does not depend on the class that wrote it.
    EXPECT_EQ(TempFolder::ReadFile(temp / "app/Res.frs/layouts/main.xml"), "<kiv/>");
    EXPECT_TRUE(resources.PutTextFile("new.txt", kivResources::kTexts, text));
    kivTextFile back;
    EXPECT_TRUE(resources.GetTextFile("new.txt", kivResources::kTexts, back));
    EXPECT_EQ(Str(back), "<kiv/>");
    // A sub-folder that does not exist is not made.
    EXPECT_FALSE(resources.PutTextFile("deeper/new.txt", kivResources::kTexts, text));

    EXPECT_TRUE(resources.GetFullPath(kivText("logo.png"), kivResources::kImages, full));
    EXPECT_EQ(Str(full), temp / "app/Res.frs/images/logo.png");
}

TEST_F(ResourcesTest, NamesThatLeaveTheResourcesAreRefused)
{
    // With type 'xxxx' the first two names lead to the real app/outside.txt, so a missing check
    // would read or overwrite an existing file. Names such as "sub/./about.XML" would stay inside
    // the folder but are refused all the same.
    const std::string escapes[] = {
        "../outside.txt",
        "../../app/outside.txt",
        "sub/../../outside.txt",
        "/etc/passwd",
        "./main.xml",
        "sub/./about.XML",
        "sub//about.XML",
        "sub/",
        "",
        "..",
        std::string("main.xml\0/../x", 14),
    };
    for (const char* backEnd : kBackEnds)
    {
        ASSERT_TRUE(resources.Load(backEnd));
        for (const std::string& escape : escapes)
        {
            SCOPED_TRACE(std::string(backEnd) + " [" + escape + "]");
            kivText name;
            // Sets the bytes by length, since a constructor taking a C string would stop at the
            // zero byte.
            name.SetRaw(static_cast<long>(escape.size()), escape.data());
            kivTextFile text;
            text.Set("overwritten");
            kivFileDump dump;
            kivPath full;
            // A name that is merely missing also returns false. The printed message tells a
            // refusal from a miss, so the output is captured for these calls.
            testing::internal::CaptureStdout();
            EXPECT_FALSE(resources.GetTextFile(name, kivResources::kLayouts, text));
            EXPECT_FALSE(resources.GetDataFile(name, kivCode("xxxx"), dump));
            EXPECT_FALSE(resources.PutTextFile(name, kivResources::kLayouts, text));
            EXPECT_FALSE(resources.PutTextFile(name, kivCode("xxxx"), text));
            EXPECT_FALSE(resources.GetFullPath(name, kivResources::kLayouts, full));
            const std::string said = testing::internal::GetCapturedStdout();
            EXPECT_NE(said.find("refused"), std::string::npos) << said;
        }
    }
    // Checked after all attempts on both back ends: none of the writes with "overwritten" may have
    // reached the file.
    EXPECT_EQ(TempFolder::ReadFile(temp / "app/outside.txt"), "outside");
}

TEST_F(ResourcesTest, WithoutBackEndEveryReadFails)
{
    ASSERT_TRUE(resources.Load("Res.frs"));
    // Drops the back end that was just loaded, so the failures below do not come from a Load that
    // went wrong.
    resources.Exit();
    kivTextFile text;
    kivFileDump dump;
    kivPath full;
    kivText list("stale\r\n");
    kivText name;
    long width = 0;
    long height = 0;
    EXPECT_FALSE(resources.GetTextFile("top.txt", kivCode("xxxx"), text));
    EXPECT_FALSE(resources.PutTextFile("top.txt", kivCode("xxxx"), text));
    EXPECT_FALSE(resources.GetDataFile(kivText("top.txt"), kivCode("xxxx"), dump));
    EXPECT_FALSE(resources.GetFullPath(kivText("top.txt"), kivCode("xxxx"), full));
    EXPECT_FALSE(resources.GetLayoutSize("main.xml", width, height));
    EXPECT_FALSE(resources.IsFileOriented());
    EXPECT_FALSE(resources.SearchElementBySignature(kivResources::kLayouts, kivCode("main"), name));
    resources.FillResourceList(kivResources::kLayouts, list, true);
    // The list is emptied even though there is nothing to fill it from.
    EXPECT_EQ(list.Length(), 0);
    EXPECT_FALSE(resources.LoadNativeResource(0, 0));
}

namespace
{
// Records the places the start-up search tries, loading none of them.
class RecordingResources : public kivResources
{
public:
    // Reporting failure makes the search go on to its next place, so one run lists them all.
    bool Load(const kivPath& path) override
    {
        tried.push_back(Str(path));
        return false;
    }
    bool LoadNativeResource(unsigned long id, long param) override
    {
        tried.push_back("native");
        // Noted and then passed on, so the search sees the real answer and not a made-up one.
        return kivResources::LoadNativeResource(id, param);
    }
    std::vector<std::string> tried;
};
}

TEST(kivResourcesSearch, StartUpSearchTriesItsPlacesInOrder)
{
    struct Case
    {
        const char* application;
        const char* resources;
        // The extension of "Skin.old" is cut off before .frs and .prs are added, folder before
        // pack in each place. The resource name replaces the file name but not the bundle's, which
        // stays that of the application. Without an application name the bundle places drop out,
        // and with neither name just the native attempt is left.
        std::vector<std::string> expected;
    } const cases[] = {
        {"Vokeri",
         nullptr,
         {"native", "Vokeri.frs", "Vokeri.prs", "Vokeri.app/Contents/Resources/Vokeri.frs",
          "Vokeri.app/Contents/Resources/Vokeri.prs", "../Resources/Vokeri.frs", "../Resources/Vokeri.prs",
          "share/vokeri/Vokeri.frs", "share/vokeri/Vokeri.prs"}},
        {"Vokeri",
         "Skin.old",
         {"native", "Skin.frs", "Skin.prs", "Vokeri.app/Contents/Resources/Skin.frs",
          "Vokeri.app/Contents/Resources/Skin.prs", "../Resources/Skin.frs", "../Resources/Skin.prs",
          "share/vokeri/Skin.frs", "share/vokeri/Skin.prs"}},
        {nullptr,
         "Skin",
         {"native", "Skin.frs", "Skin.prs", "../Resources/Skin.frs", "../Resources/Skin.prs", "share/vokeri/Skin.frs",
          "share/vokeri/Skin.prs"}},
        {nullptr, nullptr, {"native"}},
    };
    for (const Case& c : cases)
    {
        // A null resource name cannot be printed, so a label stands in for it.
        SCOPED_TRACE(c.resources ? c.resources : "application name");
        RecordingResources resources;
        EXPECT_FALSE(resources.LoadApplicationDefaults(c.application, c.resources));
        EXPECT_EQ(resources.tried, c.expected);
    }
}

TEST_F(ResourcesTest, StartUpSearchStopsAtTheFirstPlaceThatLoads)
{
    struct Case
    {
        // "Resources/..." is the place the search calls "../Resources/...", seen from app/.
        std::vector<std::string> present; // below <temp>, app/ being the base path
        std::string winner;
    } const cases[] = {
        {{"app/Vokeri.frs", "app/Vokeri.prs"}, "app/Vokeri.frs"},
        {{"app/Vokeri.prs", "app/Vokeri.app/Contents/Resources/Vokeri.frs"}, "app/Vokeri.prs"},
        {{"app/Vokeri.app/Contents/Resources/Vokeri.prs", "Resources/Vokeri.frs"},
         "app/Vokeri.app/Contents/Resources/Vokeri.prs"},
        {{"Resources/Vokeri.prs", "app/share/vokeri/Vokeri.frs"}, "Resources/Vokeri.prs"},
        {{"app/share/vokeri/Vokeri.frs", "app/share/vokeri/Vokeri.prs"}, "app/share/vokeri/Vokeri.frs"},
        {{"app/share/vokeri/Vokeri.prs"}, "app/share/vokeri/Vokeri.prs"},
        {{"app/Other.frs", "app/Vokeri.zip"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.winner);
        TempFolder place;
        // Each case gets its own empty folder as base path, so files of an earlier case cannot
        // win.
        app.SetBasePathFromArg((place / "app/bin/vokeri").c_str());
        // Some cases put files just in Resources/; app/ must still exist, because the file system
        // cannot resolve a path through app/.. without it.
        std::filesystem::create_directories(place / "app");
        for (const std::string& present : c.present)
        {
            std::filesystem::create_directories(std::filesystem::path(place / present).parent_path());
            if (kivPath(present.c_str()).GetFileExtension().IsEqual("frs"))
                WriteTree(place / present, {{"kiv.frs", ""}, {"top.txt", present}});
            else if (kivPath(present.c_str()).GetFileExtension().IsEqual("prs"))
                std::filesystem::copy_file(temp / "app/Res.prs", place / present);
        }
        EXPECT_EQ(resources.LoadApplicationDefaults("Vokeri", nullptr), !c.winner.empty());
        if (c.winner.empty())
            continue;
        const bool folder = kivPath(c.winner.c_str()).GetFileExtension().IsEqual("frs");
        EXPECT_EQ(resources.IsFileOriented(), folder);
        kivTextFile text;
        ASSERT_TRUE(resources.GetTextFile("top.txt", kivCode("xxxx"), text));
        EXPECT_EQ(Str(text), folder ? c.winner : "at the top");
    }
}

namespace
{
// Sets an environment variable for its lifetime.
class ScopedVariable
{
public:
    // setenv copies the value, but the name is kept as a pointer and must outlive the object; the
    // tests pass a literal.
    ScopedVariable(const char* name, const std::string& value) : name(name) { setenv(name, value.c_str(), 1); }
    ~ScopedVariable() { unsetenv(name); }
    // A copy would unset the variable when it is destroyed, while the first object is still meant
    // to hold it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
};
}

// Tests and try-outs name their resources: those load, or nothing does.
TEST_F(ResourcesTest, TheResourcesNamedByTheEnvironmentReplaceTheSearch)
{
    // Lies where the normal search looks first among the files. A missing named set that fell back
    // to the search would load this one, and the cases expecting failure would show it.
    WriteTree(temp / "app/Vokeri.frs", {{"kiv.frs", ""}, {"top.txt", "searched"}});
    WriteTree(temp / "named/Skin.frs", {{"kiv.frs", ""}, {"top.txt", "named"}});
    struct Case
    {
        // A trailing slash is accepted. The folder "named" itself is refused, although it contains
        // a resource folder.
        std::string named;
        bool loads;
        std::string top;
    } const cases[] = {
        {temp / "named/Skin.frs", true, "named"},
        {temp / "named/Skin.frs/", true, "named"},
        {temp / "app/Res.prs", true, "at the top"},
        {temp / "named/Missing.frs", false, ""},
        {temp / "named", false, ""},
        {"", true, "searched"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        // Lives for one pass of the loop, so each case ends with the variable unset.
        ScopedVariable variable("VOKERI_RESOURCES", c.named);
        EXPECT_EQ(resources.LoadApplicationDefaults("Vokeri", nullptr), c.loads);
        if (!c.loads)
            continue;
        kivTextFile text;
        ASSERT_TRUE(resources.GetTextFile("top.txt", kivCode("xxxx"), text));
        EXPECT_EQ(Str(text), c.top);
    }
    // Relative to the working folder, not to the application's base path.
    const std::filesystem::path before = std::filesystem::current_path();
    // The base path is still app/, which has no Skin.frs, so the load can succeed just from the
    // working folder.
    std::filesystem::current_path(temp / "named");
    {
        ScopedVariable variable("VOKERI_RESOURCES", "Skin.frs");
        // EXPECT and not ASSERT, so that a failure here still reaches the line that restores the
        // working folder, which the whole process shares.
        EXPECT_TRUE(resources.LoadApplicationDefaults("Vokeri", nullptr));
    }
    std::filesystem::current_path(before);
    kivTextFile text;
    // Read after the working folder has changed back, so the loaded set must not depend on it any
    // more.
    ASSERT_TRUE(resources.GetTextFile("top.txt", kivCode("xxxx"), text));
    EXPECT_EQ(Str(text), "named");
}
