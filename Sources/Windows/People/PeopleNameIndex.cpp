/*
 * Appends each folded name to one buffer and sums up its characters as bits for the search.
 */
#include "Windows/People/PeopleNameIndex.h"

#include "Windows/People/PeopleSearch.h"

namespace VokeriApplication
{
void PeopleNameIndex::Add(const std::string& name)
{
    starts.push_back(static_cast<uint32_t>(folded.size()));
    const size_t at = folded.size();
    folded += name;
    for (size_t i = at; i < folded.size(); ++i)
        folded[i] = PeopleSearch::LowerAscii(folded[i]);
    holds.push_back(CharactersOf(folded.substr(at)));
    // Holds takes this terminator off the length again.
    folded += '\0';
}

uint64_t PeopleNameIndex::CharactersOf(const std::string& text)
{
    // "ab1" sets bits 0, 1 and 27; other characters set none, so Holds must settle those.
    uint64_t bits = 0;
    for (const char c : text)
    {
        if (c >= 'a' && c <= 'z')
            bits |= uint64_t{1} << (c - 'a');
        else if (c >= '0' && c <= '9')
            bits |= uint64_t{1} << (26 + c - '0');
    }
    return bits;
}
}
