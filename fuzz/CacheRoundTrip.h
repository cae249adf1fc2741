#pragma once
// What every cache loader's fuzz target checks: arbitrary bytes never crash the
// loader, and whatever it accepts writes back into a file that loads again with the
// same number of entries.
#include "Checksum.h"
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

// For the caches read in one pass when a file has the writer's own layout: that reading
// loads what the general reader loads. The bytes (without their check line, if they
// carry a correct one) become a file's body; the same body behind a comment, which the
// general reader passes over, is a file that only the general reader takes.
template <typename Cache>
int FuzzSameAsGeneralReader(const uint8_t* data, size_t size)
{
    Vokeri::Text body(std::string(reinterpret_cast<const char*>(data), size));
    if (Vokeri::Checksum::IsCorrectInjected(body))
        body.resize(body.rfind('\r'));
    Vokeri::Text general("<!-- -->" + body);
    Vokeri::Checksum::InjectChecksum(body);
    Vokeri::Checksum::InjectChecksum(general);
    Cache shortcut;
    Cache reference;
    if (shortcut.Parse(body) != reference.Parse(general) || shortcut.Serialize() != reference.Serialize())
        abort();
    return 0;
}
