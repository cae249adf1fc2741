#include "PeopleNameIndex.h"

#include "PeopleSearch.h"

namespace VokeriApplication
{
void PeopleNameIndex::Add(const std::string& name)
{
    starts.push_back(static_cast<uint32_t>(folded.size()));
    const size_t at = folded.size();
    folded += name;
    for (size_t i = at; i < folded.size(); ++i)
        folded[i] = PeopleSearch::LowerAscii(folded[i]);
    folded += '\0';
}
}
