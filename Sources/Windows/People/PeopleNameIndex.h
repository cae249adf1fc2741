#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VokeriApplication
{
// The listed people's names folded to lower case (ASCII letters) in one buffer, each
// ended by a '\0', with the offset where each begins. A search is then one scan of the
// buffer for the folded search text, instead of folding and comparing every name afresh
// at every keystroke. Rebuilt when the list or its names change, not per search.
class PeopleNameIndex
{
public:
    // The people (pointers to records with a `name`), in the order the matches are
    // reported in.
    template <typename People>
    void Rebuild(const People& people)
    {
        folded.clear();
        starts.clear();
        for (const auto* person : people)
            Add(person->name);
        starts.push_back(static_cast<uint32_t>(folded.size()));
    }

    size_t Size() const { return starts.empty() ? 0 : starts.size() - 1; }

    // Calls visit(position) for each name that holds `lowerSearch` (already folded), in
    // order; an empty search matches every name.
    template <typename Visit>
    void ForEachMatch(const std::string& lowerSearch, Visit visit) const
    {
        const size_t count = Size();
        if (lowerSearch.empty())
        {
            for (size_t i = 0; i < count; ++i)
                visit(i);
            return;
        }
        const char* const buffer = folded.data();
        const size_t end = folded.size();
        size_t entry = 0;
        size_t from = 0;
        while (entry < count)
        {
            const void* hit = memmem(buffer + from, end - from, lowerSearch.data(), lowerSearch.size());
            if (!hit)
                return;
            const auto at = static_cast<uint32_t>(static_cast<const char*>(hit) - buffer);
            // The '\0' ends keep a hit inside one name: the name is the last that starts at or before it.
            while (starts[entry + 1] <= at)
                ++entry;
            visit(entry);
            from = starts[++entry];
        }
    }

private:
    void Add(const std::string& name);

    std::string folded;
    std::vector<uint32_t> starts; // one more than the names: the end of the last
};
}
