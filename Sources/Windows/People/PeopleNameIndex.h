#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace VokeriApplication
{
// The listed people's names folded to lower case (ASCII letters) in one buffer, each
// ended by a '\0', with the offset where each begins and the set of letters and digits
// each holds. A search first keeps the names that hold every letter and digit of the
// search text (a one-character search is then answered), then looks for the text in those
// alone: no name is folded or compared afresh at a keystroke. Rebuilt when the list or
// its names change, not per search.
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
        holds.clear();
        for (const auto* person : people)
            Add(person->name);
        starts.push_back(static_cast<uint32_t>(folded.size()));
    }

    size_t Size() const { return holds.size(); }

    // Calls visit(position) for each name that holds `lowerSearch` (already folded), in
    // order; an empty search matches every name.
    template <typename Visit>
    void ForEachMatch(const std::string& lowerSearch, Visit visit) const
    {
        const uint64_t wanted = CharactersOf(lowerSearch);
        const bool answered = lowerSearch.size() == 1 && wanted != 0;
        for (size_t i = 0; i < holds.size(); ++i)
            if ((holds[i] & wanted) == wanted && (answered || Holds(i, lowerSearch)))
                visit(i);
    }

private:
    void Add(const std::string& name);
    // One bit for each of the letters a to z and the digits the text holds.
    static uint64_t CharactersOf(const std::string& text);
    bool Holds(size_t i, const std::string& lowerSearch) const
    {
        const size_t length = starts[i + 1] - 1 - starts[i];
        return lowerSearch.empty() ||
               memmem(folded.data() + starts[i], length, lowerSearch.data(), lowerSearch.size()) != nullptr;
    }

    std::string folded;
    std::vector<uint32_t> starts; // one more than the names: the end of the last
    std::vector<uint64_t> holds;  // CharactersOf each name
};
}
