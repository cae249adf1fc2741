/*
 * Compares and hashes the keys of text masks, so that a hashed container can find a mask by text,
 * box size, alignment and part.
 */
#include "kivUiTextMasks.h"

#include <functional>

bool kivUiTextMaskKey::operator==(const kivUiTextMaskKey& other) const
{
    // The numbers are compared first, so the text is read only when they agree.
    return boxWidth == other.boxWidth && boxHeight == other.boxHeight && alignment == other.alignment &&
           part.left == other.part.left && part.top == other.part.top && part.right == other.part.right &&
           part.bottom == other.part.bottom && text == other.text;
}

size_t kivUiTextMaskKeyHash::operator()(const kivUiTextMaskKey& key) const
{
    size_t hash = std::hash<std::string>()(key.text);
    // Only fields that operator== compares may go in here; otherwise equal keys could get
    // different hashes and not be found.
    for (long value :
         {key.boxWidth, key.boxHeight, static_cast<long>(key.part.left), static_cast<long>(key.part.top),
          static_cast<long>(key.part.right), static_cast<long>(key.part.bottom), static_cast<long>(key.alignment)})
        hash = hash * 31 + std::hash<long>()(value);
    return hash;
}
