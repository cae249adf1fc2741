/*
 * Filters typed text in a fixed order: cut to a byte limit, turn to upper case, then keep only
 * permitted characters. Text is handled as UTF-8, so a character of several bytes is kept or
 * dropped as a whole.
 */
#include "kivUiTextFilter.h"

#include <algorithm>
#include <string>

namespace
{
// The longest head of the text, at most limit bytes, that ends between characters.
size_t WholeCharactersWithin(const std::string& text, size_t limit)
{
    size_t end = 0;
    while (end < text.size())
    {
        const size_t next = end + kivUiTextFilter::CharacterLength(static_cast<unsigned char>(text[end]));
        // With limit 4 and characters of 1, 2 and 3 bytes, end goes to 1 and 3; the third would
        // reach 6, so 3 bytes stay.
        if (next > limit)
            break;
        end = next;
    }
    return end;
}
}

kivText kivUiTextFilter::Apply(const kivText& typed) const
{
    std::string text(typed.c_text(), static_cast<size_t>(typed.Length()));
    // A limit of 0 or less means none. Characters dropped later still count here: limit 3 with
    // only digits allowed turns "a1234" into "a12", then "12".
    if (maxBytes > 0 && text.size() > static_cast<size_t>(maxBytes))
        text.resize(WholeCharactersWithin(text, static_cast<size_t>(maxBytes)));
    // Only ASCII letters change; the bytes of longer UTF-8 characters lie outside this range.
    // Since this precedes the check, the permitted characters are compared with upper-case
    // letters.
    if (upperCase)
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    if (!allowed.IsEmpty())
    {
        const std::string permitted(allowed.c_text(), static_cast<size_t>(allowed.Length()));
        std::string kept;
        for (size_t at = 0; at < text.size();)
        {
            // A character broken off at the end of the text is shortened to the bytes that are
            // there.
            const size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
            const std::string character = text.substr(at, length);
            if (permitted.find(character) != std::string::npos)
                kept += character;
            at += length;
        }
        text = kept;
    }
    kivText result;
    result.SetRaw(static_cast<long>(text.size()), text.data());
    return result;
}

// Reads the length from the lead byte. Anything else, a stray continuation byte included, counts
// as 1, so the loops over a text always move on.
size_t kivUiTextFilter::CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}
