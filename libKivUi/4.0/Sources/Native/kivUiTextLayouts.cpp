/*
 * Supplies the key, hash and release function by which finished Pango layouts can be kept and
 * found again.
 */
#include "kivUiTextLayouts.h"

#include <pango/pango.h>

#include <functional>

bool kivUiTextLayoutKey::operator==(const kivUiTextLayoutKey& other) const
{
    // Each field compared here also enters the hash; one hashed but not compared would let equal
    // keys hash differently.
    return wrapped == other.wrapped && width == other.width && alignment == other.alignment && text == other.text;
}

size_t kivUiTextLayoutKeyHash::operator()(const kivUiTextLayoutKey& key) const
{
    size_t hash = std::hash<std::string>()(key.text);
    for (long value : {static_cast<long>(key.wrapped), key.width, static_cast<long>(key.alignment)})
        hash = hash * 31 + std::hash<long>()(value);
    return hash;
}

void kivUiTextLayoutRelease::operator()(PangoLayout* layout) const
{
    g_object_unref(layout);
}
