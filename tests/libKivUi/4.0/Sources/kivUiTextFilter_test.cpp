/*
 * Runs one text at a time through a new filter and compares what is kept. The cases combine a byte
 * limit, upper case and a set of allowed characters to pin down the order in which they apply.
 */
#include "kivUiTextFilter.h"

#include <gtest/gtest.h>

#include <string>

TEST(kivUiTextFilter, CutsUppercasesAndKeepsAllowedCharactersInThatOrder)
{
    // Two cases depend on the order. "ab12" cut to 3 bytes is "ab1", which leaves "1"; filtering
    // first would give "12". "abcd" becomes "ABCD" and then "ABC"; filtering first would leave
    // nothing. A limit of 0 means none.
    const struct
    {
        const char* name;
        long maxBytes;
        bool upperCase;
        const char* allowed;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"nothing asked", 0, false, "", "abc 12", "abc 12"},
        {"cut to the limit", 4, false, "", "abcdef", "abcd"},
        {"shorter than the limit", 4, false, "", "ab", "ab"},
        {"a character that would not fit whole is left out", 2, false, "", "a\xc3\xa9", "a"},
        {"ASCII letters only are made upper case", 0, true, "", "ab\xc3\xa9z", "AB\xc3\xa9Z"},
        {"only the allowed characters", 0, false, "0123456789", "1a2b3", "123"},
        {"allowed characters beyond ASCII are kept whole", 0, false, "\xc3\xa9", "a\xc3\xa9\xc3\xa8", "\xc3\xa9"},
        {"cut before the filter", 3, false, "0123456789", "ab12", "1"},
        {"upper case before the filter", 0, true, "ABC", "abcd", "ABC"},
        {"empty text", 4, true, "0123456789", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUiTextFilter filter;
        filter.maxBytes = c.maxBytes;
        filter.upperCase = c.upperCase;
        filter.allowed.Set(c.allowed);
        EXPECT_STREQ(filter.Apply(kivText(c.typed)).c_text(), c.kept);
    }
}
