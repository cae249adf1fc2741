// The secondary windows' layouts against what their windows name, the framework's layout check
// and the text database.
#include "AdministrationWindow.h"
#include "ChannelMoodWindow.h"
#include "WindowFixture.h"
#include "kivUiLayoutChecker.h"

#include <gtest/gtest.h>

#include <set>

using namespace windowtest;

namespace
{
// The phrases of the English text database, one a line before any " = ".
std::set<std::string> DatabasePhrases()
{
    std::set<std::string> phrases;
    std::stringstream lines(ReadFile(kResources / "localization" / "english.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            phrases.insert(line.substr(0, line.find(" = ")));
    return phrases;
}
}

TEST(WindowLayoutsTest, EachLayoutPassesTheCheckAndHoldsWhatItsWindowNames)
{
    const struct
    {
        const char* file;
        const char* code; // "" for a child layout
        std::vector<const char*> items;
        bool shownByItsWindow; // hidden until the window fills and shows itself
    } layouts[] = {
        {"smsg.xml", "smsg", {"info", "but0", "but1", "but2", "but3"}, true},
        {"usdl.xml", "usdl", {"info", "but0", "but1"}, true},
        {"abou.xml", "abou", {"abt0", "abin", "abt2"}, false},
        {"aboutversions.xml", "", {"abt1"}, false},
        {"tahi.xml", "tahi", {"pane"}, false},
        {"tahipane.xml", "", {"list", "scro"}, false},
        {"tahirow.xml", "", {"star", "dura", "name", "qual", "opco"}, false},
        {"lgin.xml", "lgin", {"unam", "pasw", "mod0", "mod1", "Okay", "Canc", "clea", "Crac", "Reco"}, false},
        {"registration.xml", "regi",
         {"usna", "pas1", "pas2", "emai", "info", "stts", "prog", "GoRe", "Canc", "Done", "clea", "StRe"}, false},
        {"pwch.xml", "pwch", {"pas1", "pas2", "stts", "Okay", "Canc"}, false},
        {"setp.xml", "setp",
         {"Inps", "Outs", "hotk", "hots", "cbso", "dbsv", "dsup", "flta", "nmau", "enlo", "dxau", "inco", "edpo", "Okay",
          "Canc", "test", "Crac"},
         false},
        {"tsta.xml", "tsta", {"run0", "run1", "run2", "run3", "sto0", "sto1", "sto2", "sto3", "lvin", "lvou", "Okay"},
         false},
        {"admr.xml", "admr", {"expl", "Adrq", "Bucr", "Canc"}, false},
        {"admrexpl.xml", "", {"info"}, false},
        {"admi.xml", "admi",
         {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "acop", "aco1", "aco2", "aco3", "aco4", "aco5", "help",
          "coat", "coad", "edi1", "reta", "peta", "edi2", "reli", "peli", "edi3", "reex", "peex", "edi4", "beco", "beev",
          "bebr", "adin", "Okay", "Canc", "Rela", "bucr"},
         false},
        {"adfc.xml", "adfc",
         {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "help", "coat", "coad", "edi1", "reta", "peta", "edi2",
          "beco", "beev", "bebr", "adin", "Okay", "Canc", "Rela", "bucr"},
         false},
        {"nume.xml", "nume", {"unam", "icon", "mess", "errs", "send", "canc"}, true},
        {"nuin.xml", "nuin", {"unam", "icon", "send", "canc"}, true},
        {"nuab.xml", "nuab", {"unam", "icon", "send", "canc"}, true},
        {"geow.xml", "geow", {"brow", "name", "auto", "allm", "prev", "next"}, false},
        {"phot.xml", "phot", {"pane"}, false},
        {"photpane.xml", "", {"phim", "cntr", "prev", "next"}, false},
        {"gpss.xml", "gpss", {"gpsu", "city", "lati", "long", "mod0", "gpsd", "Okay", "Canc", "Gmap", "Geob"}, false},
        {"peos.xml", "peos", {"list", "scrl", "Okay", "Canc"}, true},
        {"peosrow.xml", "", {"inde", "name", "onli", "enab", "opco"}, true},
        {"peWi.xml", "peWi", {"pane"}, false},
        {"peWipane.xml", "", {"disp"}, false},
        {"peLi.xml", "peLi", {"pane", "titl", "gogr", "goba"}, true},
        {"peLipane.xml", "", {"grps", "peop", "prof"}, false},
        {"peLigroups.xml", "", {"list", "scro"}, false},
        {"peLipeople.xml", "", {"titl", "sear", "list", "scro", "back", "mesg", "bell"}, false},
        {"peLiprofile.xml", "", {"usna", "usic", "back", "mesg", "bell", "uabu", "qkop", "quik", "grp0", "gna0", "grp5",
                                 "gna5"}, true},
        {"peLiquick.xml", "", {"titl", "coad", "repi", "lipe", "noad", "aply", "clos"}, false},
        {"peLirow.xml", "", {"sele", "name", "opco", "usic", "acch", "arro", "onli", "bell", "mesg"}, true},
        {"uspr.xml", "uspr", {"usna", "icon", "seic", "emai", "med0", "mei0", "meg0", "Okay", "Canc"}, false},
        {"chli.xml", "chLi", {"pane"}, false},
        {"chlipane.xml", "", {"list", "scro"}, false},
        {"chlirow.xml", "", {"numb", "name", "desc", "usic", "acch", "sele"}, false},
        {"mebx.xml", "mebx", {"pane"}, false},
        {"mebxpane.xml", "", {"list", "scro"}, false},
        {"mebxrow.xml", "", {"meto", "mefr"}, true},
        {"mebxmeto.xml", "", {"mess", "user", "time", "usic", "balo", "mesg", "bell", "hime"}, true},
        {"mebxmefr.xml", "", {"mess", "user", "time", "usic", "balo", "mesg", "bell", "hime"}, true},
        {"chde.xml", "chDe", {"pane"}, false},
        {"chdepane.xml", "", {"name", "desc", "deta", "usic", "chsu"}, false},
        {"chmo.xml", "chmo", {"desc", "des2", "des3", "wurl", "cate", "lang", "hinu", "dkpl", "ippl", "icon", "sedk",
                              "seip", "seic", "clea", "Okay", "Canc"}, false},
    };
    const std::set<std::string> phrases = DatabasePhrases();
    const std::regex phrase("\\]([^\\[<]+)\\[");
    for (const auto& l : layouts)
    {
        const std::string layout = ReadFile(kLayouts / l.file);
        kivText error;
        EXPECT_TRUE(kivUiLayoutChecker::Check(kivText(layout.c_str()), error)) << l.file << ": " << error.c_text();
        if (*l.code)
        {
            EXPECT_NE(layout.find(std::string("<name>") + l.code + "</name>"), std::string::npos) << l.file;
        }
        for (const char* item : l.items)
            EXPECT_NE(layout.find(std::string("<name>") + item + "</name>"), std::string::npos) << l.file << " " << item;
        EXPECT_EQ(std::regex_search(layout, std::regex("<attributes>\\s*<attribute><name>visi</name><value>0</value>")),
                  l.shownByItsWindow)
            << l.file;
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), phrase); it != std::sregex_iterator(); ++it)
            EXPECT_EQ(phrases.count((*it)[1]), 1u) << l.file << " shows \"" << (*it)[1] << "\" without a text";
    }
}

TEST(WindowLayoutsTest, TheTextsTheWindowsShowAreInTheDatabase)
{
    const std::set<std::string> phrases = DatabasePhrases();
    for (const char* shown : {"Done", "About Vokeri", "Vokeri", "Talk history", "Password too short.",
                              "Username too short.", "Email too short.", "Check email field.", "Check passwords again.",
                              "Operation completed successfully", "no points", "*PHOTO_SERVICE_OFF",
                              "Subscribe channel", "Getting info...", "Error: %s", "Family Channel"})
        EXPECT_EQ(phrases.count(shown), 1u) << shown;
    for (const auto& mode : VokeriApplication::AdministrationWindow::cModeHelp)
    {
        const std::string marked = mode.text;
        EXPECT_EQ(phrases.count(marked.substr(1, marked.size() - 2)), 1u) << marked;
    }
    using VokeriApplication::ChannelMoodWindow;
    for (const ChannelMoodWindow::CodeEntry* table : {ChannelMoodWindow::cCategoryCodes, ChannelMoodWindow::cLanguageCodes})
        for (const ChannelMoodWindow::CodeEntry* entry = table; entry->code != ChannelMoodWindow::kListEnd; ++entry)
        {
            const std::string marked = entry->text;
            EXPECT_EQ(phrases.count(marked.substr(1, marked.size() - 2)), 1u) << marked;
        }
}
