/*
 * Tests a font cut out of one image strip, in which marker pixels separate 256 glyph cells. Strips
 * are generated, encoded as PNG and decoded again, then scanned for the cells; widths, refusals
 * and drawing are checked on the result. Scan can be called on a bitmap directly, as most tests
 * do, while the drawing tests go through Load and the resources.
 */
#include "kivFont_FontStrip.h"

#include "FontTestResources.h"
#include "kivBitmap.h"
#include "kivFileDump.h"
#include "kivText.h"

#include <gtest/gtest.h>

#include <string>

using namespace fonttest;

namespace
{
// A strip decoded into a bitmap as the font list would load it.
void Decode(const std::string& png, kivBitmap& image)
{
    // A fatal assertion leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    kivFileDump data;
    ASSERT_TRUE(data.CopyFrom(png.data(), png.size()));
    ASSERT_TRUE(image.Load(&data, nullptr));
}

// Cell widths 1 + ch % 5, so neighbours differ; '.' is 2 wide.
Strip VariedStrip()
{
    Strip strip;
    // This gives 'A' 1, 'B' 2 and 'C' 3 pixels.
    for (int ch = 0; ch < 256; ++ch)
        strip.widths[ch] = 1 + ch % 5;
    return strip;
}
}

TEST(kivFont_FontStrip, MarkersEveryTenPixelsGiveNinePixelCells)
{
    kivBitmap image;
    ASSERT_NO_FATAL_FAILURE(Decode(Strip(9).Png(), image));
    kivFont_FontStrip font;
    kivText error;
    ASSERT_TRUE(font.Scan(image, error)) << error.c_text();
    EXPECT_EQ(font.GetGlyphHeight(), Strip::kHeight - 4);
    struct Case
    {
        int ch;
        kivRect box;
    };
    // With a marker at every tenth column, cell n runs from 10n + 1 up to, but without, 10n + 10:
    // for 'A', 65, that is 651 to 660. The marker columns belong to no glyph.
    const Case cases[] = {
        {0, kivRect(1, 0, 10, 8)},
        {1, kivRect(11, 0, 20, 8)},
        {'A', kivRect(651, 0, 660, 8)},
        {255, kivRect(2551, 0, 2560, 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ch);
        const kivRect& box = font.GetGlyphBox(static_cast<unsigned char>(c.ch));
        EXPECT_TRUE(box.isEqual(c.box.left, c.box.top, c.box.right, c.box.bottom))
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        EXPECT_EQ(font.GetGlyphWidth(static_cast<unsigned char>(c.ch)), 9);
    }
}

TEST(kivFont_FontStrip, WidthsFollowCellsKerningAndFixedWidth)
{
    kivBitmap image;
    const Strip strip = VariedStrip();
    ASSERT_NO_FATAL_FAILURE(Decode(strip.Png(), image));
    kivFont_FontStrip font;
    kivText error;
    ASSERT_TRUE(font.Scan(image, error)) << error.c_text();
    auto w = [&](char ch) { return strip.widths[static_cast<unsigned char>(ch)]; };
    struct Case
    {
        const char* name;
        int kerning;
        int fixedWidth;
        const char* text;
        long width;
    };
    // Kerning counts once per glyph: "AB" is 1 + 2 + 2 * 2 = 7. A positive fixed width replaces
    // both cell width and kerning, so three glyphs at 6 make 18. A negative one does so for all
    // glyphs here but the point, which keeps its cell width and kerning: 7 + 7 + 3 + 7 = 24.
    const Case cases[] = {
        {"empty", 0, 0, "", 0},
        {"proportional", 0, 0, "AB.", w('A') + w('B') + w('.')},
        {"kerning after every glyph, the last too", 2, 0, "AB", w('A') + w('B') + 4},
        {"negative kerning", -1, 0, "ABC", w('A') + w('B') + w('C') - 3},
        {"fixed width", 3, 6, "A.B", 18},
        {"fixed width but the point", 1, -7, "12.5", 7 + 7 + (w('.') + 1) + 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        font.SetKerning(c.kerning);
        font.SetFixedWidth(c.fixedWidth);
        EXPECT_EQ(font.GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, kivText(c.text)), c.width);
        // The object overload has to agree with the bitmap one, and the flags, 3 here and 0 above,
        // make no difference to the width.
        EXPECT_EQ(font.GetTextWidth(static_cast<kivUbo*>(nullptr), 3, kivText(c.text)), c.width);
    }
}

TEST(kivFont_FontStrip, DamagedStripsAreRefusedAndLeaveTheGlyphsAlone)
{
    kivFont_FontStrip font;
    kivBitmap good;
    ASSERT_NO_FATAL_FAILURE(Decode(Strip(9).Png(), good));
    kivText error;
    // The good scan comes first so that each refusal below can be checked against glyphs that must
    // survive it.
    ASSERT_TRUE(font.Scan(good, error));
    struct Case
    {
        const char* name;
        std::string png;
        const char* reason;
    };
    // A cell needs a marker on both sides, so 200 markers give 199 cells, and one marker gives
    // none, just like no marker. In the last strip the height is what gets reported: glyphs are 4
    // rows lower than their strip, which leaves no row here.
    const Case cases[] = {
        {"too few markers", Strip(9).Png(200), "199 glyph cells"},
        {"no marker at all", Strip(9).Png(0), "0 glyph cells"},
        {"a single marker", Strip(9).Png(1), "0 glyph cells"},
        {"too low for glyphs", bitmaptest::Solid(3000, 4, kMarker), "4 pixels high"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap image;
        ASSERT_NO_FATAL_FAILURE(Decode(c.png, image));
        kivText reason;
        EXPECT_FALSE(font.Scan(image, reason));
        EXPECT_NE(std::string(reason.c_text()).find(c.reason), std::string::npos) << reason.c_text();
        EXPECT_EQ(font.GetGlyphWidth(1), 9);
        // Cell 1 of the good strip starts at 10 + 1.
        EXPECT_EQ(font.GetGlyphBox(1).left, 11);
    }
    // A bitmap that was never created is refused as well.
    kivBitmap empty;
    EXPECT_FALSE(font.Scan(empty, error));
}

// Glyph 'A' is inked in 2 of its 3 columns, 'B' in 1 of its 2, in a strip
// loaded through the resources; texts are drawn red into a black bitmap.
class StripDrawing : public ::testing::Test
{
protected:
    static Strip InkedStrip()
    {
        // All cells are 3 wide except 'B', so "AB" takes 5 columns, and the blank last column of
        // each glyph shows where its cell ends.
        Strip strip(3);
        strip.ink['A'] = 2;
        strip.ink['B'] = 1;
        strip.widths['B'] = 2;
        return strip;
    }

    void SetUp() override
    {
        ASSERT_TRUE(font.Load(&files.Open("frs"), kivCode("strp")));
        ASSERT_NO_FATAL_FAILURE(Blank(target, 20, 10));
    }

    // The font is loaded from these resources, so they are declared first and outlive it.
    FontResources files{{{"fontstrip_strp.png", InkedStrip().Png()}}};
    kivFont_FontStrip font;
    kivBitmap target;
    const kivColor red{255, 0, 0, 255};
};

TEST_F(StripDrawing, GlyphsLandWhereTheAlignmentPutsThem)
{
    struct Case
    {
        const char* name;
        unsigned long flags;
        const char* row;
    };
    // "AB" is 5 wide in the box 4 .. 16 (middle 10): 'A' ##. then 'B' #.
    const Case cases[] = {
        {"left", 0, "....##.#............"},
        {"centred", 1, "........##.#........"},
        {"right", 2, "...........##.#....."},
        {"3 centres", 3, "........##.#........"},
        {"other bits ignored", 4 | 2, "...........##.#....."},
    };
    // Centring cuts the half width to whole pixels, 10 - 5 / 2 = 8, and right alignment starts at
    // 16 - 5 = 11. Only the two lowest flag bits count, so 4 | 2 draws like 2.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        target.FillBlackAlphaOpaque();
        font.DrawTextBox(&target, c.flags, kivRect(4, 1, 16, 9), kivRect(0, 0, 20, 10), kivText("AB"), red);
        EXPECT_EQ(Row(target, 1), c.row);
        // The box starts at row 1 and the glyphs have 8 rows, so row 8 is the last one inked.
        EXPECT_EQ(Row(target, 8), c.row);
        EXPECT_EQ(Row(target, 0), std::string(20, '.')) << "text hangs from the box's top";
        EXPECT_EQ(Row(target, 9), std::string(20, '.')) << "glyphs are 8 rows high";
    }
    kivColor c;
    // The last case was right aligned, so column 11 is the first inked column of 'A'; white strip
    // ink has to come out in exactly the text colour.
    target.GetPixel(11, 4, &c);
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);
}

TEST_F(StripDrawing, TheClipCutsGlyphs)
{
    // Without the clip, ink would stand in columns 4, 5 and 7. The clip starts at column 5 and
    // covers rows 2 and 3, as its right and bottom are exclusive.
    font.DrawTextBox(&target, 0, kivRect(4, 1, 16, 9), kivRect(5, 2, 9, 4), kivText("AB"), red);
    EXPECT_EQ(Row(target, 1), std::string(20, '.'));
    EXPECT_EQ(Row(target, 2), ".....#.#............");
    EXPECT_EQ(Row(target, 4), std::string(20, '.'));
}
