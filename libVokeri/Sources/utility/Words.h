#pragma once
#include <cstdint>
#include <cstring>

namespace Vokeri
{

// Eight bytes read as one word, to test or compare them at once; any alignment.
inline uint64_t LoadWord(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether any byte of the word is `byte`: the classic test for a zero byte, which has
// no false answers, on the word with `byte` cleared.
inline bool HasByte(uint64_t word, unsigned char byte)
{
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t cleared = word ^ (ones * byte);
    return ((cleared - ones) & ~cleared & (ones << 7)) != 0;
}

} // namespace Vokeri
