#pragma once
#include <cstddef>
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

// Whether the bytes are equal, compared a word at a time, the last word overlapping the
// one before: for the short fixed texts of the cache files this beats a call to memcmp.
inline bool SameBytes(const char* a, const char* b, size_t length)
{
    if (length < sizeof(uint64_t))
        return std::memcmp(a, b, length) == 0;
    const size_t last = length - sizeof(uint64_t);
    for (size_t at = 0; at < last; at += sizeof(uint64_t))
        if (LoadWord(a + at) != LoadWord(b + at))
            return false;
    return LoadWord(a + last) == LoadWord(b + last);
}

// Copies the bytes; runs of 8 to 64 bytes (the cache files' fixed texts) a word at a
// time, the last word overlapping the one before, which beats a call to memcpy.
inline void CopyBytes(char* to, const char* from, size_t length)
{
    if (length < sizeof(uint64_t) || length > 8 * sizeof(uint64_t))
    {
        std::memcpy(to, from, length);
        return;
    }
    const size_t last = length - sizeof(uint64_t);
    for (size_t at = 0; at < last; at += sizeof(uint64_t))
    {
        const uint64_t word = LoadWord(from + at);
        std::memcpy(to + at, &word, sizeof word);
    }
    const uint64_t word = LoadWord(from + last);
    std::memcpy(to + last, &word, sizeof word);
}

// The first byte from `at` on that is one of the three, or `end`, passing words
// without any at once: for the short runs of the cache files this beats a call to
// memchr or strpbrk.
inline const char* FindAnyOf(const char* at, const char* end, unsigned char a, unsigned char b, unsigned char c)
{
    for (; end - at >= static_cast<long>(sizeof(uint64_t)); at += sizeof(uint64_t))
    {
        const uint64_t word = LoadWord(at);
        if (HasByte(word, a) || HasByte(word, b) || HasByte(word, c))
            break;
    }
    for (; at < end; ++at)
    {
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte == a || byte == b || byte == c)
            return at;
    }
    return end;
}

inline const char* FindByte(const char* at, const char* end, unsigned char byte)
{
    return FindAnyOf(at, end, byte, byte, byte);
}

} // namespace Vokeri
