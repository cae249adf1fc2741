#include "Windows/People/PeopleSearch.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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
    search += static_cast<char>(key);
    return true;
}

bool PeopleSearch::Matches(const std::string& name, const std::string& lowerSearch)
{
    const auto equalLower = [](char a, char b) { return LowerAscii(a) == b; };
    return std::search(name.begin(), name.end(), lowerSearch.begin(), lowerSearch.end(), equalLower) != name.end();
}

std::string PeopleSearch::Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
    return text;
}
}
