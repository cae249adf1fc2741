#pragma once
#include "kivText.h"

// What an edit field lets through of the text the user typed or pasted, in this order:
// at most maxBytes bytes (0: no limit), cut before a character that would not fit
// whole; ASCII letters made upper case; only the characters that occur in allowed
// (empty: all). Works on UTF-8 by whole characters, so its result stays UTF-8.
class kivUiTextFilter
{
public:
    long maxBytes = 0;
    bool upperCase = false;
    kivText allowed;

    kivText Apply(const kivText& typed) const;

    // The byte length of the UTF-8 character that begins with the byte; 1 for a byte
    // that begins none.
    static size_t CharacterLength(unsigned char lead);
};
