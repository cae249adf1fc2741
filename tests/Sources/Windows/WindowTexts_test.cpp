/*
 * Runs a table of phrases and values through WindowTexts::TextWith and compares each result
 * exactly. Values fill the "%s" places from left to right; surplus places stay as written and
 * surplus values are dropped.
 */
#include "Windows/WindowTexts.h"

#include "kivApplicationObject.h"

#include <gtest/gtest.h>

using VokeriApplication::WindowTexts;

// Outside the client a phrase stands for itself, so the phrase plays the translation.
TEST(WindowTextsTest, APhraseIsFilledInOnlyAtItsPlaces)
{
    kivApplicationObject outside;
    const struct
    {
        const char* phrase;
        // Refers to its strings without owning them; they live as long as `cases`.
        std::initializer_list<std::string> values;
        std::string filled;
    } cases[] = {
        {"Channel %s %s", {"12.34", "Lobby"}, "Channel 12.34 Lobby"},
        {"%s%s", {"a", "b"}, "ab"},
        {"more places %s %s than values", {"1"}, "more places 1 %s than values"},
        {"more values %s", {"1", "2"}, "more values 1"},
        {"no format is read: %d %n %x %% %", {"v"}, "no format is read: %d %n %x %% %"},
        {"a value is not read again: %s %s", {"%s", "b"}, "a value is not read again: %s b"},
        {"ends with %", {"v"}, "ends with %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowTexts::TextWith(outside, c.phrase, c.values), c.filled) << c.phrase;
}
