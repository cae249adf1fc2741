#pragma once
#include "kivUiRecentlyUsed.h"

#include <cstddef>
#include <memory>
#include <string>

typedef struct _PangoLayout PangoLayout;

// Everything a text's layout depends on, besides the painter's font and context.
struct kivUiTextLayoutKey
{
    std::string text;
    bool wrapped; // wrapped at width with the alignment, else one paragraph
    long width;
    unsigned long alignment;

    bool operator==(const kivUiTextLayoutKey& other) const;
};

struct kivUiTextLayoutKeyHash
{
    size_t operator()(const kivUiTextLayoutKey& key) const;
};

// Gives a kept layout's reference back.
struct kivUiTextLayoutRelease
{
    void operator()(PangoLayout* layout) const;
};

// The Pango layouts a kivUiTextPainter made lately, so that a text measured or drawn
// again is not shaped again: a window repaints the same texts on every expose. A layout
// never depends on what it is drawn onto.
using kivUiTextLayouts = kivUiRecentlyUsed<kivUiTextLayoutKey, std::unique_ptr<PangoLayout, kivUiTextLayoutRelease>,
                                           kivUiTextLayoutKeyHash, 256>;
