#include "kivUiTextMasks.h"

#include "kivBitmap.h"

bool kivUiTextMasks::Key::operator==(const Key& other) const
{
    return boxWidth == other.boxWidth && boxHeight == other.boxHeight && alignment == other.alignment &&
           part.left == other.part.left && part.top == other.part.top && part.right == other.part.right &&
           part.bottom == other.part.bottom && text == other.text;
}

kivUiTextMasks::kivUiTextMasks() = default;
kivUiTextMasks::~kivUiTextMasks() = default;

kivBitmap* kivUiTextMasks::Find(const Key& key)
{
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        if (entry->key == key)
        {
            entries.splice(entries.begin(), entries, entry);
            return entries.front().mask.get();
        }
    return nullptr;
}

kivBitmap* kivUiTextMasks::Keep(Key key, std::unique_ptr<kivBitmap> mask)
{
    if (entries.size() >= kCapacity)
        entries.pop_back();
    entries.push_front(Entry{std::move(key), std::move(mask)});
    return entries.front().mask.get();
}
