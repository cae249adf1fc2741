// The application resources as built against what the client looks up in them: each
// window that has a class finds its layout and the items it uses, every image and font
// a layout names resolves, no layout text holds an entity or lies on a face with a text
// of its own, the menu bar holds the panel's menu commands, every key the layouts and
// menus show has a text, and the cue sounds are whole 16-bit files.
#include "ClientWindowFactory.h"
#include "kivText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace
{
const std::filesystem::path kBuilt = VOKERI_RESOURCES_BUILT;

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CodeText(unsigned long code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

std::set<std::string> Matches(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// Every layout of the resources with the layouts its items load ('chil'), whole.
std::string LayoutWithChildren(const std::string& name)
{
    std::string layout = ReadFile(kBuilt / "layouts" / name);
    for (const std::string& child : Matches(layout, "<name>chil</name><value>([^<]+)</value>"))
        layout += LayoutWithChildren(child);
    return layout;
}

// The SVG an image is rendered from: drawn by hand, or a button's face made at build time.
std::filesystem::path DrawingOf(const std::string& image)
{
    const std::filesystem::path drawn = std::filesystem::path(VOKERI_RESOURCES_SOURCE) / "images" / (image + ".svg");
    return std::filesystem::exists(drawn) ? drawn : std::filesystem::path(VOKERI_FACES_DRAWN) / (image + ".svg");
}

// The layout file whose content/name is the window code.
std::string LayoutOfWindow(unsigned long code)
{
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        const std::string text = ReadFile(entry.path());
        if (std::regex_search(text, std::regex("<content>\\s*<name>" + CodeText(code) + "</name>")))
            return LayoutWithChildren(entry.path().filename().string());
    }
    return "";
}

// The items each window's code looks up by name.
const std::map<std::string, std::vector<std::string>> kItemsByWindow = {
    {"main",
     {"pane", "titl", "inf0", "inft", "infc", "pttT", "onai", "peop", "pein", "chds", "chat", "tilo", "tico", "nosd",
      "talk", "talh", "hold", "fiin", "fidc", "scin", "scdc", "last", "gope", "goch", "nodi", "mute", "thru", "atko",
      "sele", "inpV", "outV", "heim", "chic", "usic", "paDS", "enli", "enta", "yeli", "noSV", "noCD", "noCH", "stAD",
      "stNA", "erSE", "erCE", "mus0", "meti", "meto", "metb", "sign", "disp", "vtr1", "riro", "pre0", "pre1", "pre2",
      "pre3", "pre4", "pre5", "freq", "ligh", "smi0", "smi1", "smi2", "smi3", "smi4", "smi5", "smi6", "smi7"}},
    {"blnd", {"disp"}},
    {"abou", {"abt0", "abin", "abt2"}},
    {"smsg", {"info", "but0", "but1", "but2", "but3"}},
    {"usdl", {"info", "but0", "but1"}},
    {"tahi", {"pane", "list", "scro"}},
    {"lgin", {"unam", "pasw", "mod0", "mod1", "Okay", "Canc", "clea", "Crac", "Reco"}},
    {"regi", {"usna", "pas1", "pas2", "emai", "info", "stts", "prog", "GoRe", "Canc", "Done", "clea", "StRe"}},
    {"pwch", {"pas1", "pas2", "stts", "Okay", "Canc"}},
    {"setp",
     {"Inps", "Outs", "hotk", "hots", "cbso", "dbsv", "dsup", "flta", "nmau", "enlo", "dxau", "inco", "edpo", "Okay",
      "Canc", "test", "Crac"}},
    {"tsta", {"run0", "run1", "run2", "run3", "sto0", "sto1", "sto2", "sto3", "lvin", "lvou", "Okay"}},
    {"aupl",
     {"bCho", "bPly", "bStp", "bRew", "scro", "send", "thru", "micl", "tako", "txsw", "loop", "titn", "time"}},
    {"plut", {"edmi", "peop", "tile", "bPly", "bStp"}},
    {"aure", {"bCho", "bRec", "bStp", "titn", "time"}},
    {"autk", {"ison", "actr", "acti", "detr", "deti", "lvin"}},
    {"spct", {"spec"}},
    {"admr", {"expl", "info", "Adrq", "Bucr", "Canc"}},
    {"admi",
     {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "acop", "aco1", "aco2", "aco3", "aco4", "aco5", "help",
      "coat", "coad", "edi1", "reta", "peta", "edi2", "reli", "peli", "edi3", "reex", "peex", "edi4", "beco", "beev",
      "bebr", "adin", "Okay", "Canc", "Rela", "bucr"}},
    {"adfc",
     {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "help", "coat", "coad", "edi1", "reta", "peta", "edi2",
      "beco", "beev", "bebr", "adin", "Okay", "Canc", "Rela", "bucr"}},
    {"nume", {"unam", "icon", "mess", "errs", "send", "canc"}},
    {"nuin", {"unam", "icon", "send", "canc"}},
    {"nuab", {"unam", "icon", "send", "canc"}},
    {"geow", {"brow", "name", "auto", "allm", "prev", "next"}},
    {"phot", {"pane", "phim", "cntr", "prev", "next"}},
    {"gpss", {"gpsu", "city", "lati", "long", "mod0", "gpsd", "Okay", "Canc", "Gmap", "Geob"}},
    {"peos", {"list", "scrl", "Okay", "Canc", "inde", "name", "onli", "enab", "opco"}},
    {"peWi", {"pane", "disp"}},
    {"peLi",
     {"pane", "titl", "gogr", "goba", "grps", "peop", "prof", "list", "scro", "sele", "name", "usic", "onli", "bell",
      "mesg", "acch", "arro", "opco", "sear", "back", "usna", "uabu", "qkop", "quik", "coad", "repi", "lipe", "noad",
      "aply", "clos", "grp0", "grp5", "gna0", "gna5"}},
    {"uspr", {"usna", "icon", "seic", "emai", "med0", "mei0", "meg0", "Okay", "Canc"}},
    {"chLi", {"pane", "list", "scro", "numb", "name", "desc", "usic", "acch", "sele"}},
    {"chDe", {"pane", "name", "desc", "deta", "usic", "chsu"}},
    {"mebx",
     {"pane", "list", "scro", "meto", "mefr", "mess", "user", "time", "usic", "balo", "mesg", "bell", "hime"}},
    {"chmo",
     {"desc", "des2", "des3", "wurl", "cate", "lang", "hinu", "dkpl", "ippl", "icon", "sedk", "seip", "seic", "clea",
      "Okay", "Canc"}},
};

// Every code the main panel's menu handler takes.
const char* const kMenuCommands[] = {"FaAd", "FaRe", "FaWi", "PeCh", "abou", "aupl", "aure", "autk", "blnd",
                                     "chDe", "geow", "gpss", "mebx", "peWi", "phot", "plut", "pwch", "spct",
                                     "tahi", "admi", "chmo", "brho", "brhi", "brbu", "bral", "clal", "clme",
                                     "clpe", "conn", "disc", "lgin", "prfs", "regs", "uspr", "shma", "quit"};
}

TEST(ResourceLintTest, EveryWindowWithAClassFindsItsLayoutAndItsItems)
{
    for (unsigned long code : VokeriApplication::ClientWindowFactory::CodesWithClass())
    {
        const std::string name = CodeText(code);
        SCOPED_TRACE(name);
        const std::string layout = LayoutOfWindow(code);
        ASSERT_FALSE(layout.empty()) << "no layout for the window";
        const auto items = kItemsByWindow.find(name);
        ASSERT_NE(items, kItemsByWindow.end()) << "the test's table lacks the window";
        const std::set<std::string> present = Matches(layout, "<name>([^<]{4})</name>\\s*<kind>");
        for (const std::string& item : items->second)
            EXPECT_TRUE(present.count(item)) << "item " << item;
    }
}

TEST(ResourceLintTest, EveryImageAndFontALayoutNamesResolves)
{
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string layout = ReadFile(entry.path());
        for (const std::string& image : Matches(layout, "<value>([^<]+\\.png)</value>"))
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / "images" / image)) << image;
        for (const std::string& font : Matches(layout, "<name>teFo</name><value>([^<]+)</value>"))
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / "fonts" / ("fontsystem_" + font + ".xml")) ||
                        std::filesystem::is_regular_file(kBuilt / "fonts" / ("fontstrip_" + font + ".png")))
                << font;
    }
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
        for (const std::string& text : Matches(ReadFile(entry.path()), "<text>([^<]*)</text>"))
            EXPECT_FALSE(std::regex_search(text, std::regex("&#?[A-Za-z0-9]+;"))) << text;
    }
}

// A face that carries a text of its own would show through the item's text.
TEST(ResourceLintTest, NoItemWithATextWearsAFaceWithATextOfItsOwn)
{
    const std::regex item("<item>\\s*<name>(\\w+)</name>\\s*<kind>[^<]*</kind>\\s*<position>[^<]*</position>\\s*"
                          "<size>[^<]*</size>\\s*<text>[^<]+</text>\\s*<attributes>([\\s\\S]*?)</attributes>");
    for (const auto& entry : std::filesystem::directory_iterator(kBuilt / "layouts"))
    {
        const std::string layout = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), item); it != std::sregex_iterator(); ++it)
        {
            SCOPED_TRACE(entry.path().filename().string() + " " + (*it)[1].str());
            const std::string attributes = (*it)[2];
            for (const std::string& face : Matches(attributes, "<value>([^<]+)\\.png</value>"))
            {
                const std::filesystem::path drawing = DrawingOf(face);
                ASSERT_TRUE(std::filesystem::is_regular_file(drawing)) << face << " has no drawing";
                EXPECT_EQ(ReadFile(drawing).find("<text"), std::string::npos) << face;
            }
        }
    }
}

TEST(ResourceLintTest, TheMenuBarHoldsEveryCommandOfThePanel)
{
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
    const std::set<std::string> phrases = Matches(shown, "\\]([^\\]\\[<]+)\\[");
    ASSERT_FALSE(phrases.empty());
    const std::set<std::string> texts = Matches(database, "<en>([^<]*)</en>");
    for (const std::string& phrase : phrases)
        EXPECT_TRUE(texts.count(phrase) || database.find("<lookup_id>" + phrase + "<") != std::string::npos)
            << "]" << phrase << "[";
    for (const char* key : {"*PUSH_TO_TALK_BUTTON", "*USEREVENT_ENTERED", "*USEREVENT_LEFT", "*USEREVENT_TALKING",
                            "*USEREVENT_STOP", "*USEREVENT_YOU", "*USEREVENT_RINGING", "*USEREVENT_LOGOFF",
                            "*USEREVENT_DND", "*USEREVENT_AVAIL"})
        EXPECT_NE(database.find(std::string("<lookup_id>") + key + "</lookup_id>"), std::string::npos) << key;
}

TEST(ResourceLintTest, CueSoundsAreWhole16BitFiles)
{
    std::vector<std::string> sounds = {"online.raw", "zms.raw"};
    for (int n = 0; n <= 6; ++n)
        sounds.push_back("smile_0" + std::to_string(n) + ".raw");
    for (const std::string& sound : sounds)
    {
        const std::filesystem::path file = kBuilt / "aux" / sound;
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << sound;
        const auto size = std::filesystem::file_size(file);
        EXPECT_GT(size, 0u) << sound;
        EXPECT_EQ(size % 2, 0u) << sound << ": not whole 16-bit samples";
    }
}
