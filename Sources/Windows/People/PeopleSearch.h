#pragma once
#include <string>

namespace VokeriApplication
{
// The type-ahead search over people's names: the keys that edit the search text and its
// folding (the match, a substring in any ASCII letter case, is PeopleNameIndex's).
class PeopleSearch
{
public:
    static constexpr unsigned long kBackspace = 8;

    // Applies the key to the search text; false for a key that is no part of a search
    // (the text is then unchanged). Backspace on an empty text is taken, and changes
    // nothing.
    static bool Type(std::string& search, unsigned long key);
    // The ASCII letters in lower case: a name matches the search in any of their cases.
    static std::string Lower(std::string text);
    static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};
}
