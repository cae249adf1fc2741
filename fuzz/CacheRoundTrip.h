#pragma once
// What every cache loader's fuzz target checks: arbitrary bytes never crash the
// loader, and whatever it accepts writes back into a file that loads again with the
// same number of entries.
#include "Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

template <typename Cache>
int FuzzCacheRoundTrip(const uint8_t* data, size_t size)
{
    Cache cache;
    if (!cache.Parse(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Cache again;
    if (!again.Parse(cache.Serialize()) || again.size() != cache.size())
        abort();
    return 0;
}
