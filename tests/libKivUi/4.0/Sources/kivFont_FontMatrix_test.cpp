/*
 * Tests a font whose glyphs are blocks of an atlas image placed by an XML description, with
 * several variants per glyph for fractions of a pixel. Descriptions are parsed first on their own,
 * both good and damaged, then widths are computed from the advances, and at last texts are drawn
 * into a small bitmap and compared as rows of dots and hashes. The placing description and the
 * atlas are built as a pair: block k of the image belongs to variant k of 'A', so the column of
 * the ink tells which variant was chosen.
 */
#include "kivFont_FontMatrix.h"

#include "FontTestResources.h"
#include "kivBitmap.h"
#include "kivText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fonttest;

namespace
{
// 'A' has four variants, each a 2 x 2 white block of the atlas at x = 10k whose box
// position puts it k pixels right of the pen; 'B' to 'E' only move the pen.
std::string PlacingDescription()
{
    // Each variant reads index;copy area;box position. The copy area's right and bottom are given
    // 2 short of the stored edge, so 30,0,30,0 stands for a 2 x 2 block. A block lands at the pen
    // plus copy area left minus box position: for k = 3 that is 30 - 27, three pixels to the
    // right.
    std::vector<std::string> variants;
    for (int k = 0; k < 4; ++k)
        variants.push_back(std::to_string(k) + ";" + std::to_string(10 * k) + ",0," + std::to_string(10 * k) + ",0;" +
                           std::to_string(10 * k - k) + ",0");
    return MatrixDescription("4", {{"65", "0", variants},
                                   {"66", "-0.25", {}},
                                   {"67", "0.25", {}},
                                   {"69", "-0.75", {}},
                                   {"70", "3.25", {}},
                                   {"71", "4.5", {}}});
}

std::string Atlas()
{
    // Only rows 0 and 1 hold white blocks, at columns 0, 10, 20 and 30; changing these places
    // means changing the description above too.
    std::vector<Rgba> pixels(40 * 4, kBlack);
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                pixels[static_cast<size_t>(y * 40 + 10 * k + x)] = kWhite;
    return bitmaptest::Encode(40, 4, pixels, "png");
}

std::unique_ptr<kivFont_FontMatrix> Parsed(const std::string& description)
{
    // A failed parse is reported without ending the test, and the font is returned all the same.
    auto font = std::make_unique<kivFont_FontMatrix>();
    kivText error;
    EXPECT_TRUE(font->Parse(kivText(description.c_str()), error)) << error.c_text();
    return font;
}
}

TEST(kivFont_FontMatrix, TheDescriptionGivesVariantsAndAdvances)
{
    // Variant indexes 16 and -1 and character codes 300 and -1 are out of range; they are skipped
    // without making the parse fail.
    const auto font = Parsed(MatrixDescription(
        "3", {{"65", "2.5", {"0;1,2,3,4;5,6", "2;10,0,12,9;11,8", "16;1,1,1,1;0,0", "-1;1,1,1,1;0,0"}},
              {"300", "9", {"0;1,1,1,1;0,0"}},
              {"-1", "9", {}}}));
    EXPECT_EQ(font->GetVariantsPerPixel(), 3);
    const kivFontMatrixGliph& a = font->GetGliph('A');
    EXPECT_FLOAT_EQ(a.advance, 2.5f);
    EXPECT_TRUE(a.variants[0].copyArea.isEqual(1, 2, 5, 6)) << "right and bottom are stored 2 further";
    EXPECT_EQ(a.variants[0].boxPosition.h, 5);
    EXPECT_EQ(a.variants[0].boxPosition.v, 6);
    EXPECT_TRUE(a.variants[2].copyArea.isEqual(10, 0, 14, 11));
    EXPECT_TRUE(a.variants[1].copyArea.isEqual(0, 0, 0, 0)) << "a variant not given stays empty";
    // Cut to a byte, code 300 would land on 44 and -1 on 255, so an advance of 9 at either would
    // show up here.
    for (int ch = 0; ch < 256; ++ch)
    {
        if (ch != 'A')
        {
            EXPECT_EQ(font->GetGliph(static_cast<unsigned char>(ch)).advance, 0.0f) << ch;
        }
    }
}

TEST(kivFont_FontMatrix, DamagedDescriptionsAreRefusedWhole)
{
    const std::string good = "65;2;0;1,2,3,4;5,6";
    struct Case
    {
        const char* name;
        std::string description;
    };
    // A valid 'B' with advance 1 stands before the damaged glyph, so a parser that stores glyphs
    // as it reads them would leave that advance behind.
    auto glyph = [](const std::string& code, const std::string& advance, const std::string& offset) {
        return MatrixDescription("4", {{"66", "1", {}}, {code, advance, {offset}}});
    };
    const Case cases[] = {
        {"no displacements", "<kiv><content><elems/></content></kiv>"},
        {"not xml", "\x01\x02 garbage <kiv"},
        {"no variants per pixel", MatrixDescription("", {})},
        {"0 variants per pixel", MatrixDescription("0", {})},
        {"17 variants per pixel", MatrixDescription("17", {})},
        {"variants per pixel no number", MatrixDescription("4x", {})},
        {"code no number", glyph("A", "1", "0;1,2,3,4;5,6")},
        {"advance not a number", glyph("67", "nan", "0;1,2,3,4;5,6")},
        {"advance infinite", glyph("67", "inf", "0;1,2,3,4;5,6")},
        {"advance far too large", glyph("67", "1e30", "0;1,2,3,4;5,6")},
        {"advance missing", glyph("67", "", "0;1,2,3,4;5,6")},
        {"copy area of three numbers", glyph("67", "1", "0;1,2,3;5,6")},
        {"copy area of five numbers", glyph("67", "1", "0;1,2,3,4,5;5,6")},
        {"copy area with words", glyph("67", "1", "0;a,b,c,d;5,6")},
        {"copy area inverted", glyph("67", "1", "0;10,0,5,0;5,6")},
        {"copy area beyond any image", glyph("67", "1", "0;0,0,99999,4;5,6")},
        {"box position of one number", glyph("67", "1", "0;1,2,3,4;5")},
        {"index no number", glyph("67", "1", "x;1,2,3,4;5,6")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a font that already holds a good description, as a refusal has to
        // keep the old variants and advances and not just leave an empty font.
        const auto font = Parsed(MatrixDescription("2", {{"65", "2", {"0;1,2,3,4;5,6"}}}));
        kivText error;
        EXPECT_FALSE(font->Parse(kivText(c.description.c_str()), error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(font->GetVariantsPerPixel(), 2);
        EXPECT_FLOAT_EQ(font->GetGliph('A').advance, 2.0f);
        EXPECT_FLOAT_EQ(font->GetGliph('B').advance, 0.0f) << "half applied";
    }
}

TEST(kivFont_FontMatrix, WidthsSumAdvancesAHalfAndTheKerning)
{
    const auto font = Parsed(PlacingDescription());
    struct Case
    {
        const char* name;
        int kerning;
        const char* text;
        long width;
    };
    // A width starts at 1 and adds advance plus a half for each glyph, and only the sum is cut to
    // whole pixels: "FG" gives 1 + 3.75 + 5 = 9.75, so 9. Kerning is cut to whole pixels per
    // glyph, toward zero: 15 adds one, 9 adds none and -15 takes one.
    const Case cases[] = {
        {"empty", 0, "", 1},
        {"one glyph without advance", 0, "A", 1},
        {"fractions add up before truncation", 0, "FG", 9},    // 1 + 3.75 + 5
        {"kerning 15 is one pixel a glyph", 15, "FG", 11},     // 9.75 + 2
        {"kerning -15 takes one pixel a glyph", -15, "FG", 7}, // 9.75 - 2
        {"kerning 9 is nothing", 9, "FG", 9},
        {"a character without glyph", 0, "zz", 2}, // 1 + 0.5 + 0.5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        font->SetKerning(c.kerning);
        // The cast only selects the overload; measuring works without a target.
        EXPECT_EQ(font->GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, kivText(c.text)), c.width);
    }
    font->SetKerning(0);
    font->SetFixedWidth(5);
    // The fixed width replaces the advance but the half is still added: 1 + 5.5 + 5.5 = 12.
    EXPECT_EQ(font->GetTextWidth(static_cast<kivUbo*>(nullptr), 0, kivText("FG")), 12);
}

class MatrixDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(font.Load(&files.Open("frs"), kivCode("mtrx")));
        ASSERT_NO_FATAL_FAILURE(Blank(target, 32, 3));
    }

    std::string Draw(long left, unsigned long flags, const char* text)
    {
        // The cases of a test share one target, so the ink of the draw before has to go first.
        target.FillBlackAlphaOpaque();
        // The box's right edge stays at 30 whatever the left is; the right aligned and centred
        // cases count from it.
        font.DrawTextBox(&target, flags, kivRect(left, 0, 30, 3), kivRect(0, 0, 32, 3), kivText(text),
                         kivColor(255, 0, 0, 255));
        return Row(target, 0);
    }

    // Declared before the font so that it is built first and destroyed after the font that was
    // loaded from it.
    FontResources files{{{"fontmatrix_mtrx.png", Atlas()}, {"fontmatrix_mtrx.xml", PlacingDescription()}}};
    kivFont_FontMatrix font;
    kivBitmap target;
};

TEST_F(MatrixDrawing, ThePensFractionPicksTheVariant)
{
    struct Case
    {
        const char* name;
        long left;
        unsigned long flags;
        const char* text;
        const char* row;
    };
    // The half added to each advance sets the fraction: 'B' moves the pen by -0.25 + 0.5 = 0.25,
    // 'C' by 0.75 and 'E' by -0.25. The pen is rounded down and the rest, in quarters, is the
    // variant, so -0.25 becomes pixel -1 with variant 3 and the ink starts at -1 + 3 = 2. Right
    // aligned, the width 1 leads from 30 to 29, and one pixel further left is 28.
    const Case cases[] = {
        {"whole pixel: variant 0", 10, 0, "A", "..........##...................."},
        {"10.25: variant 1", 10, 0, "BA", "...........##..................."},
        {"10.75: variant 3", 10, 0, "CA", ".............##................."},
        {"-0.25: pixel -1, variant 3", 0, 0, "EA", "..##............................"},
        {"right: one pixel further left", 0, 2, "A", "............................##.."},
        {"centred", 0, 1, "A", "...............##..............."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.left, c.flags, c.text), c.row);
        // Glyphs are two rows high, so the third row has to stay black.
        EXPECT_EQ(Row(target, 2), std::string(32, '.'));
    }
}

TEST(kivFont_FontMatrixLoading, AMissingAtlasLoadsFromAPackOnly)
{
    FontResources files{{{"fontmatrix_mtrx.xml", PlacingDescription()}}};
    EXPECT_FALSE(std::make_unique<kivFont_FontMatrix>()->Load(&files.Open("frs"), kivCode("mtrx")));
    auto fromPack = std::make_unique<kivFont_FontMatrix>();
    ASSERT_TRUE(fromPack->Load(&files.Open("prs"), kivCode("mtrx")));
    // Widths need only the description, so they are the same as with an atlas, while the draw
    // below leaves the target black.
    EXPECT_EQ(fromPack->GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, kivText("FG")), 9);
    kivBitmap target;
    ASSERT_NO_FATAL_FAILURE(Blank(target, 32, 3));
    fromPack->DrawTextBox(&target, 0, kivRect(10, 0, 30, 3), target.GetRect(), kivText("A"), kivColor(255, 0, 0, 255));
    EXPECT_EQ(Row(target, 0), std::string(32, '.'));
}
