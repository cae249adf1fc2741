#pragma once
#include <string>

namespace VokeriApplication
{
// The type-ahead search over people's names: the keys that edit the search text and the
// match, a substring in any ASCII letter case.
class PeopleSearch
{
public:
    static constexpr unsigned long kBackspace = 8;

    // Applies the key to the search text; false for a key that is no part of a search
    // (the text is then unchanged). Backspace on an empty text is taken, and changes
    // nothing.
    static bool Type(std::string& search, unsigned long key);
    // Whether the name holds the search text; `lowerSearch` is already in lower case.
    static bool Matches(const std::string& name, const std::string& lowerSearch);
    static std::string Lower(std::string text);
};
}
