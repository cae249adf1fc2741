// CRC-32 of the engine, reflected form:
//
//   polynomial   0x9A6C9329 (reflected; the system's own, not a published CRC-32)
//   register     starts at 0; each byte enters least significant bit first
//   final XOR    none
//   text form    "%08X"
//   check line   CR (13) + the text form of the CRC of every byte before the CR
//
// The tables below give the same results as shifting bit by bit: eight bytes are
// folded per step ("slicing by eight"), since the cache files' checks run over megabytes.
// On x86-64 processors with carry-less multiplication, runs of 64 bytes and more are
// folded 64 bytes per step instead, and the tables take the last bytes.

#include "Checksum.h"

#include <array>
#include <cstddef>
#include <cstdio>

#if defined(__x86_64__)
#include <immintrin.h>
#define VOKERI_CRC_FOLDING 1
#endif

namespace Vokeri
{

namespace
{
const uint32_t kPolynomial = 0x9A6C9329u;

using Tables = std::array<std::array<uint32_t, 256>, 8>;

// tables[0] is the classic byte table; tables[k][b] is the CRC of byte b followed by
// k zero bytes, which lets one step fold eight input bytes at once.
constexpr Tables MakeTables()
{
    Tables tables{};
    for (uint32_t byte = 0; byte < 256; ++byte)
    {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
        tables[0][byte] = crc;
    }
    for (int k = 1; k < 8; ++k)
        for (uint32_t byte = 0; byte < 256; ++byte)
            tables[k][byte] = (tables[k - 1][byte] >> 8) ^ tables[0][tables[k - 1][byte] & 0xFF];
    return tables;
}

constexpr Tables kTables = MakeTables();

#if VOKERI_CRC_FOLDING
constexpr uint64_t Reflect(uint64_t value, int bits)
{
    uint64_t reflected = 0;
    for (int i = 0; i < bits; ++i)
        if (value >> i & 1)
            reflected |= uint64_t(1) << (bits - 1 - i);
    return reflected;
}

// The polynomial with its x^32 term, in the usual (not reflected) bit order.
constexpr uint64_t kFullPolynomial = uint64_t(1) << 32 | Reflect(kPolynomial, 32);

// x^power mod P, reflected and shifted as the carry-less multiplier wants it.
constexpr uint64_t FoldConstant(int power)
{
    uint64_t remainder = 1;
    for (int i = 0; i < power; ++i)
    {
        remainder <<= 1;
        if (remainder >> 32 & 1)
            remainder ^= kFullPolynomial;
    }
    return Reflect(remainder, 32) << 1;
}

// The quotient of x^64 by P, reflected over its 33 bits, for the final (Barrett) reduction.
constexpr uint64_t BarrettQuotient()
{
    uint64_t remainder = 0;
    uint64_t quotient = 0;
    for (int i = 64; i >= 0; --i)
    {
        remainder = remainder << 1 | (i == 64 ? 1 : 0);
        quotient <<= 1;
        if (remainder >> 32 & 1)
        {
            remainder ^= kFullPolynomial;
            quotient |= 1;
        }
    }
    return Reflect(quotient, 33);
}

// Distances folded over: four 128-bit blocks (4 * 128 +- 32), one block (128 +- 32), 64 bits.
alignas(16) constexpr uint64_t kFoldFour[2] = {FoldConstant(4 * 128 + 32), FoldConstant(4 * 128 - 32)};
alignas(16) constexpr uint64_t kFoldOne[2] = {FoldConstant(128 + 32), FoldConstant(128 - 32)};
alignas(16) constexpr uint64_t kFoldHalf[2] = {FoldConstant(64), 0};
alignas(16) constexpr uint64_t kBarrett[2] = {Reflect(kFullPolynomial, 33), BarrettQuotient()};

// One fold: the block's low half times the constants' low one plus its high half times
// their high one, which moves the block's remainder forward, added to the next block.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i a, __m128i constants, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(a, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(a, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__m128i Load(const unsigned char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The register after a run of at least 64 bytes, a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldedCrc(const unsigned char* bytes, size_t length, uint32_t crc)
{
    __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = Load(bytes + 16);
    __m128i x3 = Load(bytes + 32);
    __m128i x4 = Load(bytes + 48);
    bytes += 64;
    length -= 64;
    const __m128i four = _mm_load_si128(reinterpret_cast<const __m128i*>(kFoldFour));
    for (; length >= 64; bytes += 64, length -= 64)
    {
        x1 = Fold(x1, four, Load(bytes));
        x2 = Fold(x2, four, Load(bytes + 16));
        x3 = Fold(x3, four, Load(bytes + 32));
        x4 = Fold(x4, four, Load(bytes + 48));
    }
    const __m128i one = _mm_load_si128(reinterpret_cast<const __m128i*>(kFoldOne));
    x1 = Fold(Fold(Fold(x1, one, x2), one, x3), one, x4);
    for (; length >= 16; bytes += 16, length -= 16)
        x1 = Fold(x1, one, Load(bytes));

    // 128 bits to 64, then to 32 (Barrett).
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, one, 0x10));
    const __m128i half = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kFoldHalf));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), half, 0x00), _mm_srli_si128(x1, 4));
    const __m128i barrett = _mm_load_si128(reinterpret_cast<const __m128i*>(kBarrett));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}
#endif

uint32_t LoadLittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
}

uint32_t Checksum::Crc(const void* data, unsigned long length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t crc = 0;
#if VOKERI_CRC_FOLDING
    if (length >= 64 && CanFold())
    {
        const unsigned long folded = length & ~15ul;
        crc = FoldedCrc(bytes, folded, crc);
        bytes += folded;
        length -= folded;
    }
#endif
    for (; length >= 8; bytes += 8, length -= 8)
    {
        const uint32_t low = crc ^ LoadLittleEndian32(bytes);
        const uint32_t high = LoadLittleEndian32(bytes + 4);
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
              kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
              kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
    }
    for (; length > 0; ++bytes, --length)
        crc = (crc >> 8) ^ kTables[0][(crc ^ *bytes) & 0xFF];
    return crc;
}

void Checksum::CrcText(Text const& input, Text& output)
{
    output.SetStdFormat("%08X", static_cast<unsigned>(Crc(input.data(), input.size())));
}

void Checksum::InjectChecksum(Text& text)
{
    Text check;
    CrcText(text, check);
    text.AddChar('\r').Add(check);
}

bool Checksum::IsCorrectInjected(Text const& text)
{
    // The claimed check is what follows the last CR; the CRC covers everything before it.
    const std::string::size_type cr = text.rfind('\r');
    if (cr == std::string::npos)
        return false;
    char actual[9];
    std::snprintf(actual, sizeof actual, "%08X", static_cast<unsigned>(Crc(text.data(), cr)));
    return text.compare(cr + 1, std::string::npos, actual) == 0;
}

}
