// The maintainer's guide's table of windows against the tree: one row for every code the
// window factory makes, naming the factory's class for it, the folder that holds the
// class's header, a layout that exists and test files that exist. A window added or
// moved without its row fails here instead of leaving the guide wrong.
#include "Application/ClientWindowFactory.h"
#include "TempFolder.h"
#include "UiTestApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using uitest::CodeText;

const std::filesystem::path kRoot = std::filesystem::path(VOKERI_RESOURCES_SOURCE).parent_path();

std::string ReadFile(const std::filesystem::path& file)
{
    return TempFolder::ReadFile(file.string());
}

struct GuideRow
{
    std::string className;
    std::string folder;
    std::string layout;
    std::vector<std::string> tests;
};

// The rows "| `code` | `Class` | `Folder/` ... | `layout.xml` | `test`, `test` |" by code.
std::multimap<std::string, GuideRow> WindowRows(const std::string& guide)
{
    const std::regex row(R"(^\| `(.{4})` \| `(\w+)` \| `([\w/]+/)`[^|]*\| `([\w.]+)` \| (.*) \|$)");
    const std::regex quoted("`([^`]+)`");
    std::multimap<std::string, GuideRow> rows;
    std::istringstream lines(guide);
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch match;
        if (!std::regex_match(line, match, row))
            continue;
        GuideRow found{match[2], match[3], match[4], {}};
        const std::string tests = match[5];
        for (std::sregex_iterator it(tests.begin(), tests.end(), quoted), end; it != end; ++it)
            found.tests.push_back((*it)[1]);
        rows.emplace(match[1], found);
    }
    return rows;
}
}

TEST(MaintainerGuide, EveryWindowOfTheFactoryHasARowThatMatchesTheTree)
{
    const std::multimap<std::string, GuideRow> rows = WindowRows(ReadFile(kRoot / "HACKING.md"));
    const std::string factory = ReadFile(kRoot / "Sources/Application/ClientWindowFactory.cpp");
    const std::vector<unsigned long> codes = VokeriApplication::ClientWindowFactory::CodesWithClass();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(rows.size(), codes.size()) << "a row for a code the factory does not make, or one missing";
    for (unsigned long value : codes)
    {
        const std::string code = CodeText(value);
        SCOPED_TRACE(code);
        EXPECT_EQ(rows.count(code), 1u);
        if (rows.count(code) != 1)
            continue;
        const GuideRow& row = rows.find(code)->second;
        EXPECT_NE(factory.find("{kivCode(\"" + code + "\"), Make<" + row.className + ">}"), std::string::npos)
            << "the factory makes another class";
        EXPECT_TRUE(std::filesystem::exists(kRoot / "Sources" / (row.folder + row.className + ".h")));
        EXPECT_TRUE(std::filesystem::exists(kRoot / "Resources/Vokeri.frs/layouts" / row.layout)) << row.layout;
        EXPECT_FALSE(row.tests.empty());
        for (const std::string& test : row.tests)
            EXPECT_TRUE(std::filesystem::exists(kRoot / "tests/Sources" / test)) << test;
    }
}
