#pragma once
#include "Text.h"

namespace Vokeri
{

// The account's service flags from the log-in reply: flag i tells whether service i
// (0 to 5) is enabled.
struct ServicesMask
{
    static const int cCount = 6;

    // Flag i is on when the mask text has a character i and it is not '0'; a shorter
    // text clears the missing flags.
    void Fill(const Text& mask);
    // False for a service outside 0 to 5.
    bool IsEnabled(int service) const;

    bool flags[cCount] = {};
};

} // namespace Vokeri
