/*
 * Formats a CRC as eight uppercase hex digits, padded with leading zeros.
 */
#include "CheckText.h"

#include <cstdio>

#include "Checksum.h"

std::string CheckText::Of(const std::string& bytes)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Vokeri::Checksum::Crc(bytes.data(), bytes.size())));
    return text;
}
