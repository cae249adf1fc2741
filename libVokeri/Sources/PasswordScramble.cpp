/*
 * Mixes each byte with a key byte by XOR, which undoes itself, so both directions share KeyAt.
 */
#include "PasswordScramble.h"

#include <vector>

namespace Vokeri
{

namespace
{
// The cast keeps the low byte: positions 0 to 3 give 5A, 97, D4 and 11. Changing either constant
// makes stored passwords unreadable.
unsigned char KeyAt(size_t position)
{
    return static_cast<unsigned char>(0x5A + 0x3D * position);
}

bool IsUpperHex(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}
}

Text PasswordScramble(Text const& password)
{
    std::vector<unsigned char> mixed(password.size());
    for (size_t i = 0; i < password.size(); ++i)
        mixed[i] = static_cast<unsigned char>(password[i]) ^ KeyAt(i);
    return Text().BinaryToHex(mixed.data(), mixed.size());
}

Text PasswordUnscramble(Text const& scrambled)
{
    if (scrambled.size() % 2 != 0)
        return Text();
    // Lower-case digits are refused too, since PasswordScramble writes upper case.
    for (char ch : scrambled)
        if (!IsUpperHex(ch))
            return Text();
    std::vector<unsigned char> bytes(scrambled.size() / 2);
    scrambled.HexToBinary(bytes.data(), bytes.size());
    Text password;
    for (size_t i = 0; i < bytes.size(); ++i)
        password.AddChar(static_cast<char>(bytes[i] ^ KeyAt(i)));
    return password;
}

}
