#pragma once
#include "PeopleSet.h"
#include "Text.h"

namespace Vokeri
{

// One of the user's named groups of people.
struct Group
{
    PeopleSet members; // user ids in the order of adding
    int id = 0;
    Text name;
};

} // namespace Vokeri
