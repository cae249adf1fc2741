#pragma once
#include "Text.h"

namespace Vokeri
{
// The reversible scramble of a stored password: two upper-case hex digits per byte,
// each byte mixed with a position-dependent key so the file never shows it in clear.
// It hides the password from a glance, it does not encrypt it.
Text PasswordScramble(Text const& password);
// The password back; empty for an empty text, an odd length or a non-hex digit.
Text PasswordUnscramble(Text const& scrambled);
}
