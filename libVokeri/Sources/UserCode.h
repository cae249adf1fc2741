#pragma once
#include <string>

namespace Vokeri
{
// The four upper-case hexadecimal digits shown beside a person in the people picker,
// derived from the user id alone so that every client shows the same code.
class UserCode
{
public:
    // "%04X" of ((id * id + id + 13031972) mod 2^32) mod 65535, on unsigned 32-bit values.
    static std::string Of(int id);
};
}
