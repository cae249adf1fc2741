#pragma once
#include <vector>

namespace Vokeri
{
// A plain list of user ids, copied by value.
using PeopleSet = std::vector<int>;
}
