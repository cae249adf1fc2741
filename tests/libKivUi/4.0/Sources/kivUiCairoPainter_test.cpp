/*
 * Drives the cairo painter against a small in-memory image and checks the pixels it leaves. The
 * fixture whitens the image, hands its context to the painter and reads pixels back either one by
 * one or as text pictures, so a failed expectation shows the shape that was drawn. Rectangles are
 * half open throughout: left and top are painted, right and bottom are not. The painter borrows
 * the context between Begin and End, while the fixture creates and destroys both context and
 * surface.
 */
#include "kivUiCairoPainter.h"

#include "kivRect.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
// A 20 x 20 white image to paint on, read back as rows of '#' (painted) and '.'.
class kivUiCairoPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
        context = cairo_create(surface);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        // The white background is painted first, straight through cairo, so the painter starts on
        // a clean image and any other colour must come from it.
        painter.Begin(context);
    }

    void TearDown() override
    {
        // The painter lets go before the context is destroyed. One test has already called End by
        // now, so a second End must do no harm.
        painter.End();
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }

    uint32_t Pixel(int x, int y)
    {
        // Cairo may still hold drawing back; flushing completes it before the memory is read
        // directly.
        cairo_surface_flush(surface);
        // The stride counts bytes and may exceed the width of the pixels, so the row is found with
        // byte arithmetic before the cast to 32-bit pixels.
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        // RGB24 leaves the top byte of each pixel undefined, so it is masked off before comparing.
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

    // The painted pixels of rows top..bottom and columns left..right, inclusive.
    std::string Rows(int left, int top, int right, int bottom)
    {
        std::string out;
        for (int y = top; y <= bottom; ++y)
        {
            for (int x = left; x <= right; ++x)
                out += Pixel(x, y) == 0xFFFFFF ? '.' : '#';
            out += '\n';
        }
        return out;
    }

    static constexpr int kSize = 20;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    kivUiCairoPainter painter;
    // Its alpha is 0, yet the tests expect solid blue, which shows that the painter ignores alpha.
    const kivColor blue{0, 0, 255, 0};
};
}

TEST_F(kivUiCairoPainterTest, FillPaintsTheRectangleOpaqueWhateverTheAlpha)
{
    // Columns 2 to 4 and rows 3 to 4 are painted; column 5 and row 5 are already outside.
    painter.Fill(kivRect(2, 3, 5, 5), blue);
    EXPECT_EQ(Rows(1, 2, 5, 5), ".....\n"
                                ".###.\n"
                                ".###.\n"
                                ".....\n");
    EXPECT_EQ(Pixel(2, 3), 0x0000FFu);
}

TEST_F(kivUiCairoPainterTest, FramesLieInsideTheirRectangle)
{
    // The rectangle covers columns 1 to 6 and rows 1 to 5. Two pixels off each side leave a hole
    // of columns 3 and 4 in row 3 alone.
    painter.Frame(kivRect(1, 1, 7, 6), blue, 2);
    EXPECT_EQ(Rows(0, 0, 7, 6), "........\n"
                                ".######.\n"
                                ".######.\n"
                                ".##..##.\n"
                                ".######.\n"
                                ".######.\n"
                                "........\n");
}

TEST_F(kivUiCairoPainterTest, AFrameTooWideForItsRectangleFillsIt)
{
    painter.Frame(kivRect(1, 1, 4, 3), blue, 5);
    EXPECT_EQ(Rows(0, 0, 4, 3), ".....\n"
                                ".###.\n"
                                ".###.\n"
                                ".....\n");
}

TEST_F(kivUiCairoPainterTest, LinesPaintBothEndsWithASquarePen)
{
    // Drawn from right to left, it must still cover columns 1 to 4, both ends included.
    painter.Line(4, 1, 1, 1, blue, 1);
    // The 2-pixel pen hangs below its points: rows 1 to 3 + 1.
    painter.Line(6, 3, 6, 1, blue, 2);
    EXPECT_EQ(Rows(0, 0, 8, 5), ".........\n"
                                ".####.##.\n"
                                "......##.\n"
                                "......##.\n"
                                "......##.\n"
                                ".........\n");
}

TEST_F(kivUiCairoPainterTest, ASlantedLineRunsBetweenItsEnds)
{
    // The checks ask for "not white" instead of pure blue, so partly covered pixels on the slope
    // pass too. The point (6, 8) is the midpoint, and the two white ones are the opposite corners.
    painter.Line(2, 12, 10, 4, blue, 1);
    EXPECT_NE(Pixel(2, 12), 0xFFFFFFu);
    EXPECT_NE(Pixel(10, 4), 0xFFFFFFu);
    EXPECT_NE(Pixel(6, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(2, 4), 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 12), 0xFFFFFFu);
}

TEST_F(kivUiCairoPainterTest, NothingIsPaintedWithoutAContextOrAPen)
{
    painter.Frame(kivRect(1, 1, 5, 5), blue, 0);
    painter.Line(1, 1, 5, 1, blue, 0);
    // This rectangle is inverted, its right and bottom lying before its left and top, and counts
    // as empty.
    painter.Fill(kivRect(5, 5, 2, 2), blue);
    painter.End();
    EXPECT_FALSE(painter.IsPainting());
    painter.Fill(kivRect(0, 0, kSize, kSize), blue);
    EXPECT_EQ(Rows(0, 0, 5, 2), "......\n"
                                "......\n"
                                "......\n");
    EXPECT_EQ(Rows(0, 0, kSize - 1, kSize - 1).find('#'), std::string::npos);
}

TEST_F(kivUiCairoPainterTest, TheLastColourIsTheCurrentOne)
{
    painter.Fill(kivRect(0, 0, 1, 1), kivColor(10, 20, 30, 255));
    painter.Line(0, 0, 0, 0, blue, 1);
    EXPECT_EQ(painter.GetCurrentColour().blue, 255);
    EXPECT_EQ(painter.GetCurrentColour().red, 0);
}

TEST_F(kivUiCairoPainterTest, OvalsFillOrRingTheirRectangle)
{
    painter.Oval(kivRect(0, 0, 10, 10), blue, 1, true);
    EXPECT_EQ(Rows(0, 4, 9, 5), "##########\n##########\n") << "the middle rows run edge to edge";
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu) << "the corners stay free";
    EXPECT_EQ(Pixel(9, 9), 0xFFFFFFu);
    // The ring spans columns 10 to 19, so row 14 shows paint at 10, 11, 18 and 19 with six free
    // pixels between.
    painter.Oval(kivRect(10, 10, 20, 20), blue, 2, false);
    EXPECT_EQ(Rows(10, 14, 19, 14), "##......##\n") << "a ring two pixels thick";
    EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
}

TEST_F(kivUiCairoPainterTest, AClipKeepsThePaintWithinIt)
{
    ASSERT_TRUE(painter.PushClip(kivRect(2, 2, 5, 4)));
    painter.Fill(kivRect(0, 0, 20, 20), blue);
    painter.Line(0, 3, 19, 3, blue, 1);
    painter.PopClip();
    EXPECT_EQ(Rows(0, 0, 6, 5), ".......\n.......\n..###..\n..###..\n.......\n.......\n");
    // A refused clip is not followed by PopClip; the fill below would be cut away if the empty
    // clip had stayed in force.
    EXPECT_FALSE(painter.PushClip(kivRect(5, 5, 5, 9))) << "an empty clip paints nothing";
    painter.Fill(kivRect(10, 10, 11, 11), blue);
    EXPECT_EQ(Pixel(10, 10), 0x0000FFu) << "nothing was left pushed";
}
