/*
 * Edits the type-ahead search text one key at a time and folds text to lower case.
 */
#include "Windows/People/PeopleSearch.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
bool IsSearchKey(unsigned long key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}
}

bool PeopleSearch::Type(std::string& search, unsigned long key)
{
    if (key == kBackspace)
    {
        if (!search.empty())
            search.pop_back();
        return true;
    }
    if (!IsSearchKey(key))
        return false;
    // Only one-byte ASCII characters are added, so backspace removes a whole character.
    search += static_cast<char>(key);
    return true;
}

std::string PeopleSearch::Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
    return text;
}
}
