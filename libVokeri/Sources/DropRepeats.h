#pragma once
#include "someVector.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace Vokeri
{

// A set of ints in one flat table with open addressing: no node per key, and one
// probe for most keys, where a sort of the keys would cost O(n log n) mispredicted
// comparisons.
class IntSet
{
public:
    // Room for `count` keys at most half full, so probe runs stay short.
    explicit IntSet(size_t count)
    {
        size_t capacity = 16;
        shift = 60;
        while (capacity < 2 * count)
        {
            capacity *= 2;
            --shift;
        }
        slots.assign(capacity, cEmpty);
        mask = capacity - 1;
    }

    // Adds the key; false when it was held already.
    bool Insert(int key)
    {
        if (key == cEmpty)
        {
            const bool added = !holdsEmptyKey;
            holdsEmptyKey = true;
            return added;
        }
        // Fibonacci hashing (the product's top bits) spreads runs of close ids over the table.
        size_t at = static_cast<size_t>((static_cast<uint32_t>(key) * 0x9E3779B97F4A7C15ull) >> shift);
        while (slots[at] != cEmpty)
        {
            if (slots[at] == key)
                return false;
            at = (at + 1) & mask;
        }
        slots[at] = key;
        return true;
    }

private:
    // Marks a free slot; the key of that value is held apart, so that slots stay four
    // bytes and the table of a large cache fits a processor cache.
    static constexpr int cEmpty = INT_MIN;

    std::vector<int> slots;
    bool holdsEmptyKey = false;
    size_t mask = 0;
    unsigned shift = 0;
};

// Deletes every element of the list at or after position `from` whose key (an int,
// given by keyOf) an earlier element of the list has, and closes the gaps, the rest
// keeping their order.
template <typename Element, typename KeyOf>
void DropRepeats(someVector<Element*>& list, size_t from, KeyOf keyOf)
{
    IntSet seen(list.size());
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (seen.Insert(keyOf(*list[i])) || i < from)
            continue;
        delete list[i];
        list[i] = nullptr;
        dropped = true;
    }
    if (dropped)
        list.erase(std::remove(list.begin() + static_cast<long>(from), list.end(), nullptr), list.end());
}

} // namespace Vokeri
