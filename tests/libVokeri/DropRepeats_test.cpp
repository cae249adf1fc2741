#include "DropRepeats.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using Vokeri::DropRepeats;

namespace
{
struct Item
{
    int key;
    int place;
};

// The places in the list of the items that dropping the repeats keeps.
std::vector<int> Kept(const std::vector<int>& keys, size_t from)
{
    someVector<Item*> list;
    for (size_t i = 0; i < keys.size(); ++i)
        list.push_back(new Item{keys[i], static_cast<int>(i)});
    DropRepeats(list, from, [](const Item& item) { return item.key; });
    std::vector<int> places;
    for (const Item* item : list)
        places.push_back(item->place);
    return places;
}
}

TEST(DropRepeats, KeepsTheFirstOfEachKeyFromThePlaceGiven)
{
    const struct
    {
        const char* name;
        std::vector<int> keys;
        size_t from;
        std::vector<int> kept;
    } cases[] = {
        {"empty", {}, 0, {}},
        {"no repeats", {3, 1, 2}, 0, {0, 1, 2}},
        {"later repeats go", {5, 6, 5, 5, 6}, 0, {0, 1}},
        {"zero and the ends of the range", {0, INT_MIN, INT_MAX, -1, 0, INT_MIN, -1, INT_MAX}, 0, {0, 1, 2, 3}},
        {"repeats before the place stay", {4, 4, 7, 4, 7}, 2, {0, 1, 2}},
        {"a new item repeating a held one goes", {1, 2, 2, 3}, 2, {0, 1, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Kept(c.keys, c.from), c.kept);
    }
}

// Many keys, close together and far apart, so that table slots collide and probe runs
// wrap around the table's end; checked against a plain set.
TEST(DropRepeats, AgreesWithASetOnManyKeys)
{
    std::vector<int> keys;
    unsigned seed = 777;
    for (int i = 0; i < 20000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const int spread = (seed >> 28) % 2 ? 3000 : INT_MAX;
        keys.push_back(static_cast<int>((seed >> 1) % static_cast<unsigned>(spread)) * ((seed & 1) ? -1 : 1));
    }
    std::set<int> seen;
    std::vector<int> expected;
    for (size_t i = 0; i < keys.size(); ++i)
        if (seen.insert(keys[i]).second)
            expected.push_back(static_cast<int>(i));
    EXPECT_EQ(Kept(keys, 0), expected);
}
