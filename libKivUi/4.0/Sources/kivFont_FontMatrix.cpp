/*
 * Draws text from an atlas image holding several renderings of each glyph, one for each fraction
 * of a pixel the pen can stand at. Load reads an XML description and the atlas, and Parse fills a
 * table indexed by byte value. Width and Place walk the text with the same float advance, so
 * alignment fits what is drawn; a change to one must be made in the other. Place draws nothing
 * itself but hands source and destination rectangles to a callback.
 */
#include "kivFont_FontMatrix.h"

#include "kivBitmap.h"
#include "kivFileDump.h"
#include "kivResources.h"
#include "kivText.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int kCodes = 256;

// Pen positions further away are not drawn: their pixels stay exact in a float and
// their rectangles inside 32 bits.
constexpr float kFar = 1 << 22;

// Clamped first, because converting a float that does not fit into a long is undefined.
long Truncated(float value)
{
    return static_cast<long>(std::max(-kFar, std::min(kFar, value)));
}
}

kivFont_FontMatrix::kivFont_FontMatrix() = default;
kivFont_FontMatrix::~kivFont_FontMatrix() = default;

bool kivFont_FontMatrix::Load(kivResources* resources, unsigned long id)
{
    const kivText descriptionName = FileName("fontmatrix_", id, ".xml");
    const kivText imageName = FileName("fontmatrix_", id, ".png");
    kivText description;
    if (!ReadText(resources, descriptionName, description))
        return false;
    kivFileDump atlas;
    const bool atlasThere = ReadFile(resources, imageName, atlas);
    // Only file-oriented resources insist on the atlas; with others the font loads from its
    // description alone. Using resources unchecked is fine here, since ReadText has already failed
    // on null.
    if (resources->IsFileOriented() && !atlasThere)
        return false;
    if (atlasThere && !DecodeImage(resources, atlas, image))
        return false;
    kivText error;
    if (Parse(description, error))
        return true;
    Refuse(descriptionName, error);
    return false;
}

bool kivFont_FontMatrix::Parse(const kivText& description, kivText& error)
{
    kivXmlChunk document;
    document.get(description);
    const kivXmlChunk displacements = document.chunkOf("kiv").chunkOf("content").chunkOf("gliphsdisplacements");
    error.SetEmpty();
    if (displacements.nullChunk())
    {
        error.Set("it has no kiv > content > gliphsdisplacements");
        return false;
    }
    const kivText perPixel = displacements.chunkOf("inpixeloffsets").toPureText();
    long variants = 0;
    // Place uses this count to index the variants array, so it must not exceed the array's size.
    if (!kivFontMatrixGliph::ParseIntegers(perPixel, &variants, 1) || variants < 1 ||
        variants > kivFontMatrixGliph::kVariants)
    {
        error.AddFmt("inpixeloffsets '%s' is not 1 to 16", perPixel);
        return false;
    }
    // Glyphs collect in a separate table and are copied over at the end, so a description refused
    // halfway leaves the current glyphs in place. Codes not described get a default glyph.
    auto parsed = std::make_unique<kivFontMatrixGliph[]>(kCodes);
    kivXmlChunkEnumerator elems;
    elems.copy(displacements.chunkOf("elems"));
    elems.start("gliph");
    kivXmlChunk element;
    while (elems.next(&element, nullptr))
    {
        kivFontMatrixGliph gliph;
        long code = 0;
        if (!gliph.Parse(element, code, error))
            return false;
        // Codes outside 0 to 255 are dropped, since text is looked up byte by byte.
        if (code >= 0 && code < kCodes)
            parsed[code] = gliph;
    }
    std::copy(parsed.get(), parsed.get() + kCodes, gliphs);
    variantsPerPixel = variants;
    codeStart = displacements.chunkOf("gliphcodestart").toPureText().ToLong();
    codeEnd = displacements.chunkOf("gliphcodeend").toPureText().ToLong();
    boxHeight = displacements.chunkOf("gliphboxheight").toPureText().ToLong();
    return true;
}

long kivFont_FontMatrix::Width(const kivText& text) const
{
    // Starts at one pixel and adds half a pixel per glyph: two glyphs of advance 7 without kerning
    // give 1 + 7.5 + 7.5 = 16.
    float width = 1.0f;
    const char* bytes = text.c_text();
    // The cast to unsigned char keeps bytes from 128 up from becoming negative indexes.
    for (long i = 0; i < text.Length(); ++i)
        width = width + gliphs[static_cast<unsigned char>(bytes[i])].advance + 0.5f + static_cast<float>(kerning);
    return Truncated(width);
}

void kivFont_FontMatrix::Place(unsigned long flags, const kivRect& box, const kivText& text,
                               const GlyphDraw& draw) const
{
    float x = static_cast<float>(box.left);
    const long width = Width(text);
    // Centring wins if both bits are set. Right alignment leaves one pixel free at the edge.
    if (flags & 1)
        x = static_cast<float>(box.middleWidth() - width / 2);
    else if (flags & 2)
        x = static_cast<float>(box.right - width - 1);
    const char* bytes = text.c_text();
    for (long i = 0; i < text.Length(); ++i)
    {
        const kivFontMatrixGliph& gliph = gliphs[static_cast<unsigned char>(bytes[i])];
        if (std::fabs(x) < kFar)
        {
            // Floor, not truncation: left of 0 the pen still picks a variant 0 to n - 1.
            const float pixel = std::floor(x);
            // With four variants, x = 10.75 gives pixel 10 and variant 3. The min matters just
            // below a whole number: for a tiny negative x the difference rounds to 1.0 in a float
            // and would give variant 4.
            const long variant =
                std::min(variantsPerPixel - 1, static_cast<long>((x - pixel) * static_cast<float>(variantsPerPixel)));
            const kivFontMatrixGliphOffset& v = gliph.variants[variant];
            kivRect destination(v.copyArea);
            // The copy area keeps its distance from the box position: a left edge of 12 with a box
            // position of 10 lands two pixels right of the pen.
            destination.setPosition(static_cast<int32_t>(pixel) + v.copyArea.left - v.boxPosition.h,
                                    box.top + v.copyArea.top - v.boxPosition.v);
            draw(v.copyArea, destination);
        }
        x = x + gliph.advance + 0.5f + static_cast<float>(kerning);
    }
}

// Overwrites the advances that were read, so it has to come after Load, and only another Load
// brings them back.
void kivFont_FontMatrix::SetFixedWidth(int width)
{
    for (kivFontMatrixGliph& gliph : gliphs)
        gliph.advance = static_cast<float>(width);
}

void kivFont_FontMatrix::SetKerning(int newKerning)
{
    // Whole pixels from tenths, truncated towards zero: 25 gives 2 and -9 gives 0.
    kerning = newKerning / 10;
}
