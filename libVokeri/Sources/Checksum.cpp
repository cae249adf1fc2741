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

#include "Checksum.h"

#include <array>
#include <cstdio>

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

uint32_t LoadLittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
}

uint32_t Checksum::Crc(const void* data, unsigned long length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t crc = 0;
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
