// The application resources as built against what the client looks up in them: each
// window that has a class finds its layout and the items it uses, every image and font
// a layout names resolves, no layout text holds an entity or lies on a face with a text
// of its own, the menu bar holds the panel's menu commands, every key the layouts and
// menus show has a text, and the cue sounds are whole 16-bit files.
#include "Application/ClientWindowFactory.h"
#include "TempFolder.h"
#include "UiTestApplication.h"
#include "Windows/WindowLayoutItems.h"
#include "kivText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <sys/wait.h>

namespace
{
using uitest::CodeText;

// The folder the build fills. The tests read from here what the client will load, while hand-drawn
// SVGs come from the source folder.
const std::filesystem::path kBuilt = VOKERI_RESOURCES_BUILT;

std::string ReadFile(const std::filesystem::path& file)
{
    return TempFolder::ReadFile(file.string());
}

// Returns what the first group of the pattern captured, so a pattern passed here needs one group.
// The set drops repeats: an image named by ten layouts is looked up once per call.
std::set<std::string> Matches(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// The layout files of a window: its own and every layout its items load ('chil'), at
// any depth.
void CollectLayouts(const std::string& name, std::set<std::string>& files)
{
    // The name is entered before its children are followed. A layout reached a second time stops
    // here, so shared children are read once and layouts that load each other do not recurse
    // forever.
    if (!files.insert(name).second)
        return;
    for (const std::string& child :
         Matches(ReadFile(kBuilt / "layouts" / name), "<name>chil</name><value>([^<]+)</value>"))
        CollectLayouts(child, files);
}

// The SVG an image is rendered from: drawn by hand, or a button's face made at build time.
std::filesystem::path DrawingOf(const std::string& image)
{
    // A hand-drawn SVG wins over a generated one of the same name. The path returned for a
    // generated face may not exist, so the caller has to check it.
    const std::filesystem::path drawn = std::filesystem::path(VOKERI_RESOURCES_SOURCE) / "images" / (image + ".svg");
    return std::filesystem::exists(drawn) ? drawn : std::filesystem::path(VOKERI_FACES_DRAWN) / (image + ".svg");
}

// The layout file whose content/name is the window code.
std::string LayoutOfWindow(unsigned long code)
{
    // The name must follow directly after the content tag. An item inside another layout that
    // carries the same code therefore does not match.
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
        if (std::regex_search(ReadFile(entry.path()), std::regex("<content>\\s*<name>" + CodeText(code) + "</name>")))
            return entry.path().filename().string();
    return "";
}

// What the build's layout check reports for a folder of layouts, and its exit status.
struct LayoutCheckRun
{
    // Stays -1 when the check could not be started or was ended by a signal, which no test case
    // takes for a pass or a refusal.
    int status = -1;
    std::string report;
};

LayoutCheckRun CheckLayouts(const std::string& folder)
{
    LayoutCheckRun run;
    // The error output is joined to the normal output so that the report holds both, and the
    // quotes keep a folder with spaces as one argument.
    FILE* out = popen((std::string(VOKERI_CHECK_LAYOUTS) + " '" + folder + "' 2>&1").c_str(), "r");
    if (!out)
        return run;
    char chunk[256];
    while (const size_t got = std::fread(chunk, 1, sizeof chunk, out))
        run.report.append(chunk, got);
    // Called after the output has been read to its end, as a check still writing would otherwise
    // lose its pipe. The exit code has to be taken out of the wait status: an exit with 1 is not a
    // status of 1.
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Every code the main panel's menu handler takes.
const char* const kMenuCommands[] = {"FaAd", "FaRe", "FaWi", "PeCh", "abou", "aupl", "aure", "autk", "blnd",
                                     "chDe", "geow", "gpss", "mebx", "peWi", "phot", "plut", "pwch", "spct",
                                     "tahi", "admi", "chmo", "brho", "brhi", "brbu", "bral", "clal", "clme",
                                     "clpe", "conn", "disc", "lgin", "prfs", "regs", "uspr", "shma", "quit"};
}

TEST(ResourceLintTest, EveryWindowWithAClassFindsItsLayoutAndItsItems)
{
    using windowitems::kLayoutItems;
    for (unsigned long code : VokeriApplication::ClientWindowFactory::CodesWithClass())
    {
        const std::string name = CodeText(code);
        SCOPED_TRACE(name);
        const std::string own = LayoutOfWindow(code);
        // An ASSERT ends the whole test, so the windows after this one are not looked at until its
        // layout is found.
        ASSERT_FALSE(own.empty()) << "no layout for the window";
        EXPECT_NE(std::find_if(std::begin(kLayoutItems), std::end(kLayoutItems),
                               [&](const auto& row) { return row.window == name; }),
                  std::end(kLayoutItems))
            << "the table lacks the window";
        std::set<std::string> files;
        CollectLayouts(own, files);
        std::string layout;
        // The window's own layout and its children are searched as one text, since an item may
        // stand in any of them.
        for (const std::string& file : files)
            layout += ReadFile(kBuilt / "layouts" / file);
        // A four-character name counts as an item when a kind follows it. This leaves out the
        // names of attributes, which are followed by a value, and that of the window itself.
        const std::set<std::string> present = Matches(layout, "<name>([^<]{4})</name>\\s*<kind>");
        for (const auto& row : kLayoutItems)
        {
            // Rows are chosen by file and not by window, so the items listed for a shared child
            // layout are checked with each window that loads it.
            if (!files.count(row.file))
                continue;
            for (const char* item : row.items)
                EXPECT_TRUE(present.count(item)) << row.file << " item " << item;
        }
    }
}

TEST(ResourceLintTest, TheBuildsLayoutCheckRefusesDamageAndPassesTheResources)
{
    // The real layouts must pass first; the cases below then show that the check can also fail,
    // and for the stated reason.
    const LayoutCheckRun resources = CheckLayouts((kBuilt / "layouts").string());
    EXPECT_EQ(resources.status, 0) << resources.report;
    // The item is left open on purpose. A case that uses it appends the attributes and the closing
    // tag.
    const std::string item = "<item><name>pane</name><kind>iCon</kind><position>0,0</position>";
    const struct
    {
        const char* what;
        std::string layout;
        // Decides the exit status as well: null expects 0, a text expects 1 and must occur in the
        // report.
        const char* reported; // null: passes
    } cases[] = {
        {"a whole layout and its child",
         "<kiv>\n  <content>\n    <name>abcd</name>\n    <itemslist>\n      " + item +
             "<attributes><attribute><name>chil</name><value>child.xml</value></attribute></attributes></item>\n"
             "    </itemslist>\n  </content>\n</kiv>\n",
         nullptr},
        {"a layout cut short", "<kiv><content><name>abcd</name><itemslist><item><na", "cut off"},
        {"a tag closed by another", "<kiv><content><name>abcd</nam></content></kiv>", "does not close"},
        {"a size out of range", "<kiv><content><size>99999,10</size></content></kiv>", "out of range"},
        {"a child layout that is not there",
         "<kiv><content><itemslist>" + item +
             "<attributes><attribute><name>chil</name><value>gone.xml</value></attribute></attributes></item>"
             "</itemslist></content></kiv>",
         "item pane loads the child layout gone.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Present in every case, so the whole layout finds its child, whereas gone.xml is missing
        // from the same folder.
        TempFolder::WriteFile(folder / "child.xml", "<kiv><content></content></kiv>");
        TempFolder::WriteFile(folder / "test.xml", c.layout);
        const LayoutCheckRun run = CheckLayouts(folder.Path());
        EXPECT_EQ(run.status, c.reported ? 1 : 0) << run.report;
        if (c.reported)
        {
            // The report has to name the damaged file as well as the damage.
            EXPECT_NE(run.report.find("test.xml: "), std::string::npos) << run.report;
            EXPECT_NE(run.report.find(c.reported), std::string::npos) << run.report;
        }
    }
}

TEST(ResourceLintTest, EveryImageAndFontALayoutNamesResolves)
{
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string layout = ReadFile(entry.path());
        // Takes a value of any attribute that ends in .png, so an image attribute added later is
        // covered without a change here.
        for (const std::string& image : Matches(layout, "<value>([^<]+\\.png)</value>"))
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / "images" / image)) << image;
        // A font may come in either of two forms: gen9 is found as fontsystem_gen9.xml or as
        // fontstrip_gen9.png.
        for (const std::string& font : Matches(layout, "<name>teFo</name><value>([^<]+)</value>"))
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / "fonts" / ("fontsystem_" + font + ".xml")) ||
                        std::filesystem::is_regular_file(kBuilt / "fonts" / ("fontstrip_" + font + ".png")))
                << font;
    }
    // These are wanted by name whether or not a layout mentions them, and as system fonts only: a
    // strip does not count here.
    for (const char* font : {"gen9", "AB10", "AN12", "sb12", "sr12"})
        EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / "fonts" / (std::string("fontsystem_") + font + ".xml")))
            << "the framework's and the code's font " << font;
}

// The layout reader takes texts as they stand: an entity would be shown as typed.
TEST(ResourceLintTest, NoTextALayoutShowsHoldsAnEntity)
{
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        // An ampersand alone is allowed: "Q&A" passes, while "&amp;" and "&#38;" fail because of
        // the closing semicolon.
        for (const std::string& text : Matches(ReadFile(entry.path()), "<text>([^<]*)</text>"))
            EXPECT_FALSE(std::regex_search(text, std::regex("&#?[A-Za-z0-9]+;"))) << text;
    }
}

// A face that carries a text of its own would show through the item's text.
TEST(ResourceLintTest, NoItemWithATextWearsAFaceWithATextOfItsOwn)
{
    // Matches items whose text is not empty, with their parts in exactly this order. An item
    // without a text may wear a lettered face and is passed over. The attributes are taken up to
    // the first closing tag, across line breaks.
    const std::regex item("<item>\\s*<name>(\\w+)</name>\\s*<kind>[^<]*</kind>\\s*<position>[^<]*</position>\\s*"
                          "<size>[^<]*</size>\\s*<text>[^<]+</text>\\s*<attributes>([\\s\\S]*?)</attributes>");
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        const std::string layout = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), item); it != std::sregex_iterator(); ++it)
        {
            SCOPED_TRACE(entry.path().filename().string() + " " + (*it)[1].str());
            const std::string attributes = (*it)[2];
            // The group leaves out the .png ending, because DrawingOf adds .svg to the bare name.
            for (const std::string& face : Matches(attributes, "<value>([^<]+)\\.png</value>"))
            {
                const std::filesystem::path drawing = DrawingOf(face);
                // Checked before reading, so a missing drawing is reported as such and is not
                // mistaken for one without text.
                ASSERT_TRUE(std::filesystem::is_regular_file(drawing)) << face << " has no drawing";
                EXPECT_EQ(ReadFile(drawing).find("<text"), std::string::npos) << face;
            }
        }
    }
}

TEST(ResourceLintTest, TheMenuBarHoldsEveryCommandOfThePanel)
{
    // The comparison goes one way: a command missing from the menu fails, an additional menu entry
    // does not.
    const std::set<std::string> names = Matches(ReadFile(kBuilt / "menus" / "main.xml"), "<name>([^<]+)</name>");
    EXPECT_TRUE(names.count("main")) << "the bar is named main";
    for (const char* command : kMenuCommands)
        EXPECT_TRUE(names.count(command)) << command;
}

TEST(ResourceLintTest, EveryKeyShownHasAText)
{
    const std::string database = ReadFile(kBuilt / "aux" / "VokeriLocalization.xml");
    std::string shown = ReadFile(kBuilt / "menus" / "main.xml");
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
        shown += ReadFile(entry.path());
    // A key is written between reversed brackets, so "]Close[" yields "Close". Brackets and tags
    // are excluded from the key, which keeps a match from running on into the next text.
    const std::set<std::string> phrases = Matches(shown, "\\]([^\\]\\[<]+)\\[");
    // Without this, a pattern that no longer fits the files would leave the loop empty and the
    // test passing.
    ASSERT_FALSE(phrases.empty());
    const std::set<std::string> texts = Matches(database, "<en>([^<]*)</en>");
    // A key is satisfied by an English text equal to it or by an entry that has it as its
    // lookup_id.
    for (const std::string& phrase : phrases)
        EXPECT_TRUE(texts.count(phrase) || database.find("<lookup_id>" + phrase + "<") != std::string::npos)
            << "]" << phrase << "[";
    // These must exist as a lookup_id. An equal English text is not enough, unlike for the phrases
    // above.
    for (const char* key :
         {"*PUSH_TO_TALK_BUTTON", "*USEREVENT_ENTERED", "*USEREVENT_LEFT", "*USEREVENT_TALKING", "*USEREVENT_STOP",
          "*USEREVENT_YOU", "*USEREVENT_RINGING", "*USEREVENT_LOGOFF", "*USEREVENT_DND", "*USEREVENT_AVAIL"})
        EXPECT_NE(database.find(std::string("<lookup_id>") + key + "</lookup_id>"), std::string::npos) << key;
}

TEST(ResourceLintTest, CueSoundsAreWhole16BitFiles)
{
    std::vector<std::string> sounds = {"online.raw", "zms.raw"};
    // Adds smile_00.raw to smile_06.raw, which makes nine sounds with the two above.
    for (int n = 0; n <= 6; ++n)
        sounds.push_back("smile_0" + std::to_string(n) + ".raw");
    for (const std::string& sound : sounds)
    {
        const std::filesystem::path file = kBuilt / "aux" / sound;
        // file_size throws for a missing file, so the test has to stop here with the sound's name.
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << sound;
        const auto size = std::filesystem::file_size(file);
        EXPECT_GT(size, 0u) << sound;
        // A sample takes two bytes, so an odd size such as 3201 means a file cut in the middle of
        // one.
        EXPECT_EQ(size % 2, 0u) << sound << ": not whole 16-bit samples";
    }
}
