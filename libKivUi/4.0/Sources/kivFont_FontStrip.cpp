/*
 * Draws text from a strip image that holds 256 glyphs side by side, separated by dark marks in a
 * row near the bottom. Load has Scan turn the marks into one box and width per byte value. Width
 * and Place both step by Advance, so alignment agrees with the drawing, and Place passes source
 * and destination rectangles to a callback.
 */
#include "kivFont_FontStrip.h"

#include "kivBitmap.h"
#include "kivText.h"

#include <algorithm>

namespace
{
constexpr int kCells = 256;
constexpr long kMinimumHeight = 5;

// Far beyond any surface: glyphs placed further away are not drawn, and rectangles
// built from positions stay inside 32 bits.
constexpr long kFar = 1L << 29;

// Walks along one pixel row from mark to mark. It keeps a reference to the strip, which has to
// outlive it.
class MarkerRow
{
public:
    MarkerRow(kivBitmap& strip, long y) : strip(strip), y(y), width(strip.GetSize().h) {}

    // From position p: over bright pixels, over the dark run after them, to one past the
    // first bright pixel after that run (or the image's width). False when no dark pixel
    // was left to find.
    bool Run(long& p)
    {
        long x = std::max(p, 0L);
        while (x < width && !Dark(x))
            ++x;
        if (x >= width)
            return false;
        while (x < width && Dark(x))
            ++x;
        // With dark pixels at 0 and 5 on a wider image, a run from 0 sets p to 2 and the next one
        // sets it to 7.
        p = x < width ? x + 1 : width;
        return true;
    }

private:
    bool Dark(long x)
    {
        kivColor colour;
        strip.GetPixel(x, y, &colour);
        // Blue alone decides, so a mark of pure red counts as dark.
        return colour.blue < 128;
    }

    kivBitmap& strip;
    long y;
    long width;
};

kivText CellsFound(int found)
{
    kivText error;
    error.AddFmtLong("its marker row gives %ld glyph cells, 256 needed", found);
    return error;
}
}

kivFont_FontStrip::kivFont_FontStrip() = default;
kivFont_FontStrip::~kivFont_FontStrip() = default;

bool kivFont_FontStrip::Load(kivResources* resources, unsigned long id)
{
    const kivText name = FileName("fontstrip_", id, ".png");
    if (!ReadImage(resources, name, image))
        return false;
    kivText error;
    if (Scan(*image, error))
        return true;
    Refuse(name, error);
    return false;
}

bool kivFont_FontStrip::Scan(kivBitmap& strip, kivText& error)
{
    const kivPoint size = strip.GetSize();
    if (!strip.HasImage() || size.v < kMinimumHeight)
    {
        error.SetEmpty();
        error.AddFmtLong("the image is %ld pixels high, at least 5 needed", strip.HasImage() ? size.v : 0);
        return false;
    }
    // The bottom four rows are not part of the glyphs; the marks are read in the second row from
    // the bottom. The minimum height of 5 leaves at least one glyph row.
    const long height = size.v - 4;
    MarkerRow markers(strip, size.v - 2);
    kivRect cells[kCells];
    long cellWidths[kCells];
    long p = 0;
    // This run only finds the mark that opens the first cell, so 256 cells need 257 marks.
    if (!markers.Run(p))
    {
        error = CellsFound(0);
        return false;
    }
    for (int ch = 0; ch < kCells; ++ch)
    {
        const long previous = p;
        if (!markers.Run(p))
        {
            error = CellsFound(ch);
            return false;
        }
        // A cell spans the bright columns between two marks. For marks at 0 and 5, previous is 2
        // and p is 7, giving the box 1 to 5 and a width of 4.
        cells[ch].set(static_cast<int32_t>(previous - 1), 0, static_cast<int32_t>(p - 2), static_cast<int32_t>(height));
        cellWidths[ch] = p - previous - 1;
    }
    // Reached only with all cells found, so a refused strip leaves the current boxes and widths
    // alone.
    std::copy(cells, cells + kCells, boxes);
    std::copy(cellWidths, cellWidths + kCells, widths);
    glyphHeight = height;
    // Kerning starts over with each strip, so SetKerning has to follow Load; a fixed width
    // survives.
    kerning = 0;
    return true;
}

// A positive fixedWidth applies to every character. A negative one applies its size to all but the
// point: at -8 a digit advances 8 while '.' keeps its own width. Kerning counts only where the
// glyph's own width is used.
long kivFont_FontStrip::Advance(unsigned char ch) const
{
    if (fixedWidth > 0)
        return fixedWidth;
    if (fixedWidth < 0 && ch != '.')
        return -fixedWidth;
    return widths[ch] + kerning;
}

long kivFont_FontStrip::Width(const kivText& text) const
{
    long width = 0;
    const char* bytes = text.c_text();
    for (long i = 0; i < text.Length(); ++i)
        width += Advance(static_cast<unsigned char>(bytes[i]));
    return width;
}

void kivFont_FontStrip::Place(unsigned long flags, const kivRect& box, const kivText& text, const GlyphDraw& draw) const
{
    long x = box.left;
    const long width = Width(text);
    if (flags & 1)
        x = box.middleWidth() - width / 2;
    else if (flags & 2)
        x = box.right - width;
    const char* bytes = text.c_text();
    for (long i = 0; i < text.Length(); ++i)
    {
        const auto ch = static_cast<unsigned char>(bytes[i]);
        if (x > -kFar && x < kFar)
        {
            // The destination takes the glyph's own size, so a fixed width changes the spacing and
            // does not stretch the glyph.
            const kivRect destination(static_cast<int32_t>(x), box.top, static_cast<int32_t>(x + widths[ch]),
                                      static_cast<int32_t>(box.top + glyphHeight));
            draw(boxes[ch], destination);
        }
        // The pen moves on even past a glyph that was skipped, so later ones that come into range
        // stand where they should.
        x += Advance(ch);
    }
}

void kivFont_FontStrip::SetFixedWidth(int width)
{
    fixedWidth = width;
}

void kivFont_FontStrip::SetKerning(int newKerning)
{
    kerning = newKerning;
}
