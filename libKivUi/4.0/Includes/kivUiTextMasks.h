#pragma once
#include "kivRect.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

class kivBitmap;

// The text masks a kivUiTextPainter rendered lately, so that a text drawn again in a box
// of the same size with the same part of it shown is not laid out and rasterised again:
// a panel repaints the same texts every frame, a window of people a few hundred labels of
// one font. At most kCapacity masks, the one used longest ago going first; a mask is
// found in constant time. UI thread only.
class kivUiTextMasks
{
public:
    // Everything a mask's pixels depend on, besides the painter's font.
    struct Key
    {
        std::string text;
        long boxWidth;
        long boxHeight;
        // The painted part, relative to the box's top-left.
        kivRect part;
        unsigned long alignment;

        bool operator==(const Key& other) const;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    static constexpr size_t kCapacity = 512;

    kivUiTextMasks();
    ~kivUiTextMasks();
    kivUiTextMasks(const kivUiTextMasks&) = delete;
    kivUiTextMasks& operator=(const kivUiTextMasks&) = delete;

    // The mask kept for the key, null when there is none.
    kivBitmap* Find(const Key& key);
    // Keeps the mask for the key and answers it.
    kivBitmap* Keep(Key key, std::unique_ptr<kivBitmap> mask);
    size_t Count() const { return entries.size(); }

private:
    struct Entry
    {
        Key key;
        std::unique_ptr<kivBitmap> mask;
    };
    // Most recently used first.
    std::list<Entry> entries;
    // Each entry by its key (the key kept in the entry).
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};
