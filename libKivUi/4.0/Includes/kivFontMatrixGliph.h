#pragma once
#include "kivPoint.h"
#include "kivRect.h"

class kivText;
class kivXmlChunk;

// One pre-rendered variant of a matrix font glyph: where it lies in the atlas and where
// the pen origin lies inside the atlas.
struct kivFontMatrixGliphOffset
{
    kivRect copyArea;
    kivPoint boxPosition;

    // An <offset>: index (0 to 15; another index answers true and leaves the variant
    // out), copyarea "left,top,right,bottom" (kept as left, top, right + 2, bottom + 2)
    // and boxpos "x,y". False, with the reason, for anything that is not such numbers.
    bool Parse(const kivXmlChunk& offset, long& index, kivText& error);
};

// One character of a matrix font: its 16 variants by sub-pixel offset and its advance.
struct kivFontMatrixGliph
{
    static constexpr int kVariants = 16;
    // Atlas coordinates and advances stay within this many pixels either way.
    static constexpr long kLimit = 16384;

    kivFontMatrixGliphOffset variants[kVariants];
    float advance = 0.0f;

    // A <gliph>: code (0 to 255; another code answers true with code out of range),
    // advance (a decimal number) and its offsets. False, with the reason, when a field
    // is not a number in range.
    bool Parse(const kivXmlChunk& gliph, long& code, kivText& error);

    // count comma-separated decimal integers, each within +-kLimit, blanks around them
    // allowed; false for anything else.
    static bool ParseIntegers(const kivText& text, long* values, int count);
};
