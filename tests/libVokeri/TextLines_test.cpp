/*
 * Walks a TextLines over short texts and compares the lines it gives with a table of expected
 * ones.
 */
#include "TextLines.h"

#include <gtest/gtest.h>

#include <vector>

using Vokeri::Text;
using Vokeri::TextLines;

namespace
{
std::vector<std::string> AllLines(const std::string& text)
{
    TextLines lines(text);
    std::vector<std::string> out;
    Text line;
    while (lines.Next(line))
        out.push_back(line);
    return out;
}
}

TEST(TextLinesWalk, SplitsAtEveryKindOfLineEnd)
{
    const struct
    {
        const char* name;
        // A std::string rather than a char pointer, so that the NUL row can give its length: a,
        // NUL, b, LF and c make 5 bytes, and a plain pointer would end at the NUL.
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty text", "", {}},
        {"no line end", "abc", {"abc"}},
        {"final break starts no line", "a\r\n", {"a"}},
        {"CR LF, lone CR, lone LF", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty lines count", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"lone line end", "\n", {""}},
        {"two final breaks", "a\r\n\r\n", {"a", ""}},
        {"NUL bytes stay", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllLines(c.text), c.lines);
    }
}
