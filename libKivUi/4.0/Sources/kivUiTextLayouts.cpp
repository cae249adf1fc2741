/*
 * Caches Pango layouts by text, wrapping, width and alignment, dropping the one unused for longest
 * when full. The list holds the entries, latest used first, and the index maps a key to its place
 * in the list; both must change together. The cache owns one reference to each layout it holds.
 */
#include "kivUiTextLayouts.h"

#include <pango/pango.h>

#include <functional>

bool kivUiTextLayouts::Key::operator==(const Key& other) const
{
    return wrapped == other.wrapped && width == other.width && alignment == other.alignment && text == other.text;
}

size_t kivUiTextLayouts::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<std::string>()(key.text);
    for (long value : {static_cast<long>(key.wrapped), key.width, static_cast<long>(key.alignment)})
        hash = hash * 31 + std::hash<long>()(value);
    return hash;
}

kivUiTextLayouts::kivUiTextLayouts() = default;

kivUiTextLayouts::~kivUiTextLayouts()
{
    for (Entry& entry : entries)
        g_object_unref(entry.layout);
}

PangoLayout* kivUiTextLayouts::Find(const Key& key)
{
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    // Splicing moves the entry to the front without invalidating iterators, so the index needs no
    // update. The caller gets no reference of its own.
    entries.splice(entries.begin(), entries, found->second);
    return entries.front().layout;
}

// Takes over the caller's reference. An entry with an equal key is dropped first, which may
// already make the room needed.
PangoLayout* kivUiTextLayouts::Keep(Key key, PangoLayout* layout)
{
    if (const auto kept = index.find(key); kept != index.end())
        Drop(kept->second);
    if (entries.size() >= kCapacity)
        Drop(std::prev(entries.end()));
    entries.push_front(Entry{std::move(key), layout});
    index.emplace(entries.front().key, entries.begin());
    return layout;
}

void kivUiTextLayouts::Drop(std::list<Entry>::iterator entry)
{
    // The index goes first, because the key is read from the entry that is erased last.
    index.erase(entry->key);
    g_object_unref(entry->layout);
    entries.erase(entry);
}
