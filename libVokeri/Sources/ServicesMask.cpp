/*
 * Turns the mask text into flags and answers range-checked queries about them.
 */
#include "ServicesMask.h"

namespace Vokeri
{

void ServicesMask::Fill(const Text& mask)
{
    // "101" switches on flags 0 and 2 and clears the other four.
    for (int i = 0; i < cCount; ++i)
        flags[i] = i < static_cast<int>(mask.size()) && mask[i] != '0';
}

bool ServicesMask::IsEnabled(int service) const
{
    return service >= 0 && service < cCount && flags[service];
}

} // namespace Vokeri
