#pragma once
#include "kivBitmap.h"
#include "kivRect.h"
#include "kivUiRecentlyUsed.h"

#include <cstddef>
#include <memory>
#include <string>

// A rendered text, white on black, of the inked part of the painted part only (where the
// glyphs have pixels): blending the rest, black, would change nothing worth its cost.
// `inked` places it relative to the painted part's top-left; empty when nothing is inked.
struct kivUiTextMask
{
    kivBitmap bitmap;
    kivRect inked;
};

// Everything a text mask's pixels depend on, besides the painter's font.
struct kivUiTextMaskKey
{
    std::string text;
    long boxWidth;
    long boxHeight;
    // The painted part, relative to the box's top-left.
    kivRect part;
    unsigned long alignment;

    bool operator==(const kivUiTextMaskKey& other) const;
};

struct kivUiTextMaskKeyHash
{
    size_t operator()(const kivUiTextMaskKey& key) const;
};

// The text masks a kivUiTextPainter rendered lately, so that a text drawn again in a box
// of the same size with the same part of it shown is not laid out and rasterised again:
// a panel repaints the same texts every frame, a window of people a few hundred labels
// of one font.
using kivUiTextMasks = kivUiRecentlyUsed<kivUiTextMaskKey, std::unique_ptr<kivUiTextMask>, kivUiTextMaskKeyHash, 512>;
