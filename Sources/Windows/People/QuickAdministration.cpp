/*
 * Ties the four check boxes to the channel's lists through member pointers, so that one loop can
 * serve them, and edits membership by linear search.
 */
#include "Windows/People/QuickAdministration.h"

#include "kivObject.h"

#include <algorithm>

namespace VokeriApplication
{
const std::array<QuickAdministration::Box, 4> QuickAdministration::kBoxes = {{
    {kivCode("coad"), &Vokeri::AdministrationSettings::coadmin},
    {kivCode("repi"), &Vokeri::AdministrationSettings::restricted},
    {kivCode("lipe"), &Vokeri::AdministrationSettings::listenOnly},
    {kivCode("noad"), &Vokeri::AdministrationSettings::excluded},
}};

std::array<bool, 3> QuickAdministration::EditableLists(int accessMode)
{
    switch (accessMode)
    {
    // Modes 1 and 5 open 'lipe' and 'noad' but not 'repi'; an unlisted mode such as 0 opens none.
    case 1:
    case 5:
        return {false, true, true};
    case 2:
        return {true, false, true};
    case 3:
        return {true, true, false};
    case 4:
        return {true, false, false};
    default:
        return {false, false, false};
    }
}

bool QuickAdministration::Contains(const Vokeri::PeopleSet& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void QuickAdministration::Put(Vokeri::PeopleSet& list, int id, bool member)
{
    const auto found = std::find(list.begin(), list.end(), id);
    // Putting an id twice adds it once, and taking out an absent one changes nothing.
    if (member && found == list.end())
        list.push_back(id);
    else if (!member && found != list.end())
        list.erase(found);
}
}
