/*
 * Mixes a user id into a short code: id 0 gives 13031972 mod 65535 = 56042, "DAEA".
 */
#include "UserCode.h"

#include <cstdint>
#include <cstdio>

namespace Vokeri
{
std::string UserCode::Of(int id)
{
    // Unsigned, so that squaring a large id wraps instead of overflowing.
    const uint32_t value = static_cast<uint32_t>(id);
    const uint32_t mixed = value * value + value + 13031972u;
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(mixed % 65535u));
    return code;
}
}
