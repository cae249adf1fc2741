// CRC-32 of the engine, reflected form:
//
//   polynomial   0x9A6C9329 (reflected; the system's own, not a published CRC-32)
//   register     starts at 0; each byte enters least significant bit first
//   final XOR    none
//   text form    "%08X"
//   check line   CR (13) + the text form of the CRC of every byte before the CR
//
// The table below gives the same results as shifting bit by bit, eight times faster.

#include "Checksum.h"

#include <array>

namespace Vokeri
{

namespace
{
const uint32_t kPolynomial = 0x9A6C9329u;

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte)
    {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
}

uint32_t Checksum::Crc(const void* data, unsigned long length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t crc = 0;
    for (unsigned long i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kTable[(crc ^ bytes[i]) & 0xFF];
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
    const Text claimed = text.LastItem('\r');
    const long checkedLength = text.Length() - claimed.Length() - 1;
    if (checkedLength < 0)
        return false;
    Text actual;
    CrcText(text.Left(checkedLength), actual);
    return actual.IsEqual(claimed);
}

}
