// The secondary windows' layouts against what their windows name, the framework's layout check
// and the text database.
#include "Windows/Channels/AdministrationWindow.h"
#include "Windows/Channels/ChannelMoodWindow.h"
#include "Windows/WindowFixture.h"
#include "Windows/WindowLayoutItems.h"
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
    // A line without " = " is kept whole: find gives npos, and substr then runs to the end. So a
    // phrase with no translation beside it counts as known.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            phrases.insert(line.substr(0, line.find(" = ")));
    return phrases;
}
}

TEST(WindowLayoutsTest, EachLayoutPassesTheCheckAndHoldsWhatItsWindowNames)
{
    const std::set<std::string> phrases = DatabasePhrases();
    // Captures the text between a "]" and the next "[": "[a]Done[b]" gives "Done". The "+" passes
    // over an adjacent "][", and "<" is barred so that a match cannot run across a tag.
    const std::regex phrase("\\]([^\\[<]+)\\[");
    std::set<std::string> tabled;
    for (const auto& l : windowitems::kLayoutItems)
    {
        tabled.insert(l.file);
        const std::string layout = ReadFile(kLayouts / l.file);
        kivText error;
        EXPECT_TRUE(kivUiLayoutChecker::Check(kivText(layout.c_str()), error)) << l.file << ": " << error.c_text();
        // An empty string, not a null pointer, marks an entry without a window name to look for.
        if (*l.window)
        {
            EXPECT_NE(layout.find(std::string("<name>") + l.window + "</name>"), std::string::npos) << l.file;
        }
        for (const char* item : l.items)
            EXPECT_NE(layout.find(std::string("<name>") + item + "</name>"), std::string::npos)
                << l.file << " " << item;
        // Found only where "visi" 0 is the first attribute of a block, and checked both ways: a
        // layout hidden like this without the table's flag fails too.
        EXPECT_EQ(std::regex_search(layout, std::regex("<attributes>\\s*<attribute><name>visi</name><value>0</value>")),
                  l.shownByItsWindow)
            << l.file;
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), phrase); it != std::sregex_iterator(); ++it)
            EXPECT_EQ(phrases.count((*it)[1]), 1u) << l.file << " shows \"" << (*it)[1] << "\" without a text";
    }
    // The other direction: a file added to the folder without a table entry would otherwise go
    // unchecked.
    for (const auto& entry : std::filesystem::directory_iterator(kLayouts))
        EXPECT_TRUE(tabled.count(entry.path().filename().string()))
            << entry.path().filename() << " is not in the table";
}

TEST(WindowLayoutsTest, TheTextsTheWindowsShowAreInTheDatabase)
{
    const std::set<std::string> phrases = DatabasePhrases();
    // Looked up exactly as written, so "Error: %s" must stand in the database with its place
    // unfilled.
    for (const char* shown :
         {"Done", "About Vokeri", "Vokeri", "Talk history", "Password too short.", "Username too short.",
          "Email too short.", "Check email field.", "Check passwords again.", "Operation completed successfully",
          "no points", "*PHOTO_SERVICE_OFF", "Subscribe channel", "Getting info...", "Error: %s", "Family Channel"})
        EXPECT_EQ(phrases.count(shown), 1u) << shown;
    for (const auto& mode : VokeriApplication::AdministrationWindow::cModeHelp)
    {
        const std::string marked = mode.text;
        // Drops one mark at each end: "[Done]" has six characters, so substr(1, 4) gives "Done".
        EXPECT_EQ(phrases.count(marked.substr(1, marked.size() - 2)), 1u) << marked;
    }
    using VokeriApplication::ChannelMoodWindow;
    for (const ChannelMoodWindow::CodeEntry* table :
         {ChannelMoodWindow::cCategoryCodes, ChannelMoodWindow::cLanguageCodes})
        for (const ChannelMoodWindow::CodeEntry* entry = table; entry->code != ChannelMoodWindow::kListEnd; ++entry)
        {
            const std::string marked = entry->text;
            EXPECT_EQ(phrases.count(marked.substr(1, marked.size() - 2)), 1u) << marked;
        }
}
