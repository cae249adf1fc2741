#pragma once
#include <string>

// The eight-hex-digit CRC text of some bytes, as clients send passwords and as the text
// database's download ends: the engine's own checksum, so both sides agree.
class CheckText
{
public:
    static std::string Of(const std::string& bytes);
};
