#include "kivUiTextMasks.h"

#include "kivBitmap.h"

#include <functional>

bool kivUiTextMasks::Key::operator==(const Key& other) const
{
    return boxWidth == other.boxWidth && boxHeight == other.boxHeight && alignment == other.alignment &&
           part.left == other.part.left && part.top == other.part.top && part.right == other.part.right &&
           part.bottom == other.part.bottom && text == other.text;
}

size_t kivUiTextMasks::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<std::string>()(key.text);
    for (long value : {key.boxWidth, key.boxHeight, static_cast<long>(key.part.left), static_cast<long>(key.part.top),
                       static_cast<long>(key.part.right), static_cast<long>(key.part.bottom),
                       static_cast<long>(key.alignment)})
        hash = hash * 31 + std::hash<long>()(value);
    return hash;
}

kivUiTextMasks::kivUiTextMasks() = default;
kivUiTextMasks::~kivUiTextMasks() = default;

kivBitmap* kivUiTextMasks::Find(const Key& key)
{
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    entries.splice(entries.begin(), entries, found->second);
    return entries.front().mask.get();
}

kivBitmap* kivUiTextMasks::Keep(Key key, std::unique_ptr<kivBitmap> mask)
{
    if (const auto kept = index.find(key); kept != index.end())
    {
        entries.erase(kept->second);
        index.erase(kept);
    }
    if (entries.size() >= kCapacity)
    {
        index.erase(entries.back().key);
        entries.pop_back();
    }
    entries.push_front(Entry{std::move(key), std::move(mask)});
    index.emplace(entries.front().key, entries.begin());
    return entries.front().mask.get();
}
