#pragma once
#include "someVector.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vokeri
{

// Deletes every element of the list at or after position `from` whose key (an int,
// given by keyOf) an earlier element of the list has, and closes the gaps, the rest
// keeping their order. Sorting (key, position) pairs finds the repeats in
// O(n log n) without a node per key, as a hash set would need.
template <typename Element, typename KeyOf>
void DropRepeats(someVector<Element*>& list, size_t from, KeyOf keyOf)
{
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        keys.emplace_back(keyOf(*list[i]), i);
    std::sort(keys.begin(), keys.end());
    bool dropped = false;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (keys[i].first != keys[i - 1].first || keys[i].second < from)
            continue;
        delete list[keys[i].second];
        list[keys[i].second] = nullptr;
        dropped = true;
    }
    if (dropped)
        list.erase(std::remove(list.begin() + static_cast<long>(from), list.end(), nullptr), list.end());
}

} // namespace Vokeri
