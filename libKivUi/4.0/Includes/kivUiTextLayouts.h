#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

typedef struct _PangoLayout PangoLayout;

// The Pango layouts a kivUiTextPainter made lately, so that a text measured or drawn
// again is not shaped again: a window repaints the same texts on every expose. A layout
// depends only on the painter's font and context and on its key, never on what it is
// drawn onto. At most kCapacity layouts, the one used longest ago going first. UI
// thread only.
class kivUiTextLayouts
{
public:
    // Everything a layout depends on, besides the painter's font.
    struct Key
    {
        std::string text;
        bool wrapped; // wrapped at width with the alignment, else one paragraph
        long width;
        unsigned long alignment;

        bool operator==(const Key& other) const;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    static constexpr size_t kCapacity = 256;

    kivUiTextLayouts();
    ~kivUiTextLayouts();
    kivUiTextLayouts(const kivUiTextLayouts&) = delete;
    kivUiTextLayouts& operator=(const kivUiTextLayouts&) = delete;

    // The layout kept for the key (still owned here), null when there is none.
    PangoLayout* Find(const Key& key);
    // Takes over the caller's reference to the layout and answers it.
    PangoLayout* Keep(Key key, PangoLayout* layout);
    size_t Count() const { return entries.size(); }

private:
    struct Entry
    {
        Key key;
        PangoLayout* layout;
    };
    void Drop(std::list<Entry>::iterator entry);

    // Most recently used first.
    std::list<Entry> entries;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};
