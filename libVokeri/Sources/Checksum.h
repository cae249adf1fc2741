#pragma once
#include <cstdint>

#include "Text.h"

namespace Vokeri
{

// The engine's one 32-bit CRC: the check word of push-server frames, the check line
// closing the cache files, and the text form in which passwords travel.
class Checksum
{
public:
    // Reflected, register starting at 0, no final XOR.
    static uint32_t Crc(const void* data, unsigned long length);
    // `output` = the CRC of `input`'s bytes as eight upper-case hex digits.
    static void CrcText(Text const& input, Text& output);
    // What InjectChecksum appends: a CR and eight hex digits.
    static const size_t cInjectedBytes = 9;
    // Appends a CR and the CRC text of everything before it.
    static void InjectChecksum(Text& text);
    // Whether the text ends with a CR and the exact CRC text of what precedes it.
    static bool IsCorrectInjected(Text const& text);
};

}
