/*
 * Writes and reads integers and floats byte by byte with shifts, so neither alignment nor host
 * order matters: 0x1234 is stored as 34 12.
 */
#pragma once

#include <cstdint>
#include <cstring>

namespace Vokeri
{

// Byte-order helpers for wire fields: values are stored least significant byte first
// whatever the host order.
namespace LittleEndian
{

inline void Write16(uint8_t* to, uint16_t value)
{
    to[0] = static_cast<uint8_t>(value);
    to[1] = static_cast<uint8_t>(value >> 8);
}

inline uint16_t Read16(const uint8_t* from)
{
    return static_cast<uint16_t>(from[0] | (from[1] << 8));
}

inline void Write32(uint8_t* to, uint32_t value)
{
    Write16(to, static_cast<uint16_t>(value));
    Write16(to + 2, static_cast<uint16_t>(value >> 16));
}

inline uint32_t Read32(const uint8_t* from)
{
    // The high half is widened before the shift: as a promoted int, 0x8000 or more would overflow
    // into the sign.
    return Read16(from) | (static_cast<uint32_t>(Read16(from + 2)) << 16);
}

inline void WriteFloat(uint8_t* to, float value)
{
    uint32_t bits;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&bits, &value, sizeof bits);
    Write32(to, bits);
}

inline float ReadFloat(const uint8_t* from)
{
    const uint32_t bits = Read32(from);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}
}
