#pragma once
#include "AdministrationSettings.h"

#include <array>

namespace VokeriApplication
{
// The rules of the people window's quick administration: the four check boxes and the
// channel's access lists they stand for, which lists an access mode lets the user edit,
// and the membership edits themselves.
class QuickAdministration
{
public:
    struct Box
    {
        unsigned long item;
        Vokeri::PeopleSet Vokeri::AdministrationSettings::*list;
    };
    // In the order in which they are applied.
    static const std::array<Box, 4> kBoxes;
    // The allowed talkers a family channel may have.
    static constexpr size_t kFamilyTalkers = 5;
    static constexpr int kFamilyChannel = 1;
    static constexpr int kNormalChannel = 0;

    // Whether the access mode lets the user edit 'repi', 'lipe' and 'noad', in that order.
    static std::array<bool, 3> EditableLists(int accessMode);
    static bool Contains(const Vokeri::PeopleSet& list, int id);
    // Adds the id unless present, or takes out its first occurrence.
    static void Put(Vokeri::PeopleSet& list, int id, bool member);
};
}
