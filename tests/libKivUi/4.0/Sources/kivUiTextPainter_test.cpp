#include "kivUiTextPainter.h"

#include "kivBitmap.h"
#include "kivText.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A target with a different colour at every pixel, so that a blend that read the wrong
// destination shows.
void Gradient(kivBitmap& bitmap)
{
    ASSERT_TRUE(bitmap.CreateBitmap(120, 40, false));
    for (long y = 0; y < 40; ++y)
        for (long x = 0; x < 120; ++x)
        {
            const kivColor colour(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 6), static_cast<uint8_t>(x + y),
                                  255);
            bitmap.SetPixel(x, y, &colour);
        }
}

std::string Pixels(kivBitmap& bitmap)
{
    unsigned char* base = nullptr;
    unsigned long rowBytes = 0;
    bitmap.Lock(&base, &rowBytes);
    return std::string(reinterpret_cast<const char*>(base), rowBytes * static_cast<unsigned long>(bitmap.GetSize().v));
}

struct Draw
{
    std::string text;
    kivRect box, clip;
    unsigned long alignment;
};
}

// Texts drawn again come from the masks the painter kept: every draw of a sequence with
// repeats, changed texts, boxes, clips and alignments gives the pixels a new painter
// gives for it alone, also for a text whose mask was pushed out by newer ones.
TEST(kivUiTextPainter, KeptMasksDrawWhatANewPainterDraws)
{
    const kivRect box(4, 3, 104, 33);
    const kivRect whole(0, 0, 120, 40);
    std::vector<Draw> draws = {
        {"Channel 10.00", box, whole, 0},
        {"Channel 10.00", box, whole, 0},
        {"Channel 10.01", box, whole, 0},
        {"Channel 10.00", box, whole, 1},
        {"Channel 10.00", box, kivRect(0, 0, 60, 20), 0},
        {"Channel 10.00", box, kivRect(20, 10, 120, 40), 0},
        {"Channel 10.00", kivRect(10, 5, 110, 35), whole, 0},
        {"Channel 10.00", kivRect(4, 3, 60, 33), whole, 0},
        {"", box, whole, 0},
        {"a text long enough to wrap onto a second line", box, whole, 2},
        {"Channel 10.00", box, whole, 0},
    };
    for (size_t i = 0; i <= kivUiTextMasks::kCapacity; ++i)
        draws.push_back({"text " + std::to_string(i), box, whole, 0});
    draws.push_back({"Channel 10.00", box, whole, 0});
    const kivColor colour(230, 20, 90, 255);
    kivUiTextPainter kept(kivText("Sans"), 13, true, false);
    for (const Draw& draw : draws)
    {
        SCOPED_TRACE(draw.text);
        kivBitmap fromKept;
        kivBitmap fromNew;
        Gradient(fromKept);
        Gradient(fromNew);
        kept.Box(fromKept, draw.box, draw.clip, draw.alignment, kivText(draw.text.c_str()), colour);
        kivUiTextPainter(kivText("Sans"), 13, true, false)
            .Box(fromNew, draw.box, draw.clip, draw.alignment, kivText(draw.text.c_str()), colour);
        ASSERT_EQ(Pixels(fromKept), Pixels(fromNew));
    }
}

// A clipped box shows inside its clip exactly what the whole box shows there and leaves
// everything else as it was, whatever part of the text the clip cuts out: the mask of a
// part is placed where that part's glyphs are.
TEST(kivUiTextPainter, AClippedBoxShowsThePixelsOfTheWholeBoxInsideItsClip)
{
    const kivRect box(4, 3, 104, 33);
    const kivRect clips[] = {{0, 0, 54, 40},   {54, 0, 120, 40}, {0, 0, 120, 14},
                             {0, 14, 120, 40}, {30, 10, 70, 20}, {100, 0, 120, 40}};
    const kivColor colour(20, 30, 200, 255);
    for (const char* text :
         {"Channel 10.00", "gjpqy \xc3\x87\xc3\xbf", "a text long enough to wrap onto a second line"})
        for (unsigned long alignment = 0; alignment < 3; ++alignment)
        {
            kivUiTextPainter painter(kivText("Sans"), 13, false, false);
            kivBitmap paper, whole;
            Gradient(paper);
            Gradient(whole);
            painter.Box(whole, box, whole.GetRect(), alignment, kivText(text), colour);
            ASSERT_NE(Pixels(whole), Pixels(paper)) << text << ": the text left no mark";
            for (const kivRect& clip : clips)
            {
                kivBitmap clipped;
                Gradient(clipped);
                painter.Box(clipped, box, clip, alignment, kivText(text), colour);
                kivRect shown(clip);
                shown.IntersectWith(box);
                for (long y = 0; y < 40; ++y)
                    for (long x = 0; x < 120; ++x)
                    {
                        const bool inside = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
                        kivColor expected, got;
                        (inside ? whole : paper).GetPixel(x, y, &expected);
                        clipped.GetPixel(x, y, &got);
                        ASSERT_TRUE(expected.red == got.red && expected.green == got.green && expected.blue == got.blue)
                            << text << ", alignment " << alignment << ", clip " << clip.left << "," << clip.top
                            << " at " << x << "," << y;
                    }
            }
        }
}

namespace
{
// The pixels of lines drawn onto a native-style Cairo context over the gradient.
std::string DrawnOnContext(kivUiTextPainter& painter, const Draw& draw, const kivColor& colour)
{
    kivBitmap target;
    Gradient(target);
    cairo_t* context = cairo_create(target.GetNativeBitmapRef());
    if (draw.alignment == 3)
        painter.Lines(context, draw.box, draw.box.top + 13, draw.clip, 1, kivText(draw.text.c_str()), colour);
    else
        painter.Line(context, draw.box.left, draw.box.top + 13, draw.clip, kivText(draw.text.c_str()), colour);
    cairo_destroy(context);
    cairo_surface_flush(target.GetNativeBitmapRef());
    return Pixels(target);
}
}

// Layouts kept for texts measured and drawn again give what a new painter gives: lines
// and wrapped lines on a context, widths and the need for lines, in a sequence with
// repeats and with more texts than are kept.
TEST(kivUiTextPainter, KeptLayoutsMeasureAndDrawWhatANewPainterDoes)
{
    const kivRect box(4, 3, 104, 33);
    const kivRect whole(0, 0, 120, 40);
    // Alignment 3 here picks the wrapped lines.
    std::vector<Draw> draws = {
        {"Channel 10.00", box, whole, 0},
        {"Channel 10.00", box, kivRect(0, 0, 60, 20), 0},
        {"Channel 10.00", kivRect(10, 5, 110, 35), whole, 0},
        {"a text long enough to wrap onto a second line", box, whole, 3},
        {"a text long enough to wrap onto a second line", kivRect(4, 3, 60, 33), whole, 3},
        {"a text long enough to wrap onto a second line", box, whole, 0},
        {"", box, whole, 0},
        {"caf\xe9 in Latin-1", box, whole, 0},
    };
    for (size_t i = 0; i <= kivUiTextLayouts::kCapacity; ++i)
        draws.push_back({"text " + std::to_string(i), box, whole, i % 2 ? 3UL : 0UL});
    draws.push_back({"Channel 10.00", box, whole, 0});
    const kivColor colour(230, 20, 90, 255);
    kivUiTextPainter kept(kivText("Sans"), 13, false, false);
    for (const Draw& draw : draws)
    {
        SCOPED_TRACE(draw.text);
        const kivText text(draw.text.c_str());
        kivUiTextPainter fresh(kivText("Sans"), 13, false, false);
        ASSERT_EQ(kept.Width(text), fresh.Width(text));
        ASSERT_EQ(kept.NeedsLines(text, draw.box.width()), fresh.NeedsLines(text, draw.box.width()));
        ASSERT_EQ(DrawnOnContext(kept, draw, colour), DrawnOnContext(fresh, draw, colour));
    }
}

namespace
{
// The columns and rows that hold ink (a pixel that is not black), as left, top, right,
// bottom (exclusive); all 0 without ink.
kivRect Inked(kivBitmap& bitmap)
{
    kivRect inked(0, 0, 0, 0);
    bool any = false;
    for (long y = 0; y < bitmap.GetSize().v; ++y)
        for (long x = 0; x < bitmap.GetSize().h; ++x)
            if ((bitmap.GetPixel(x, y, nullptr) & 0xFFFFFF) != 0)
            {
                if (!any)
                    inked.set(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + 1),
                              static_cast<int32_t>(y + 1));
                any = true;
                inked.left = std::min<int32_t>(inked.left, static_cast<int32_t>(x));
                inked.top = std::min<int32_t>(inked.top, static_cast<int32_t>(y));
                inked.right = std::max<int32_t>(inked.right, static_cast<int32_t>(x + 1));
                inked.bottom = std::max<int32_t>(inked.bottom, static_cast<int32_t>(y + 1));
            }
    return inked;
}

// 2 x 2 blocks of the bitmap whose four pixels are not all the same.
long MixedBlocks(kivBitmap& bitmap)
{
    long mixed = 0;
    for (long y = 0; y + 1 < bitmap.GetSize().v; y += 2)
        for (long x = 0; x + 1 < bitmap.GetSize().h; x += 2)
        {
            const unsigned long p = bitmap.GetPixel(x, y, nullptr);
            mixed += p != bitmap.GetPixel(x + 1, y, nullptr) || p != bitmap.GetPixel(x, y + 1, nullptr) ||
                     p != bitmap.GetPixel(x + 1, y + 1, nullptr);
        }
    return mixed;
}
}

// A target that draws at twice the size too (a window's surface at scale factor 2) gets
// the text rendered at twice the size there, not its pixels doubled; also when the mask
// was kept from a draw onto a target without one.
TEST(kivUiTextPainter, ATargetThatDrawsAtTwiceTheSizeGetsTheTextRenderedAtIt)
{
    const kivRect box(4, 3, 104, 33), whole(0, 0, 120, 40);
    const kivColor white(255, 255, 255, 255);
    kivUiTextPainter painter(kivText("Sans"), 13, false, false);
    for (bool keptFirst : {false, true})
    {
        SCOPED_TRACE(keptFirst ? "mask kept from a plain target" : "new mask");
        if (keptFirst)
        {
            kivBitmap plain;
            ASSERT_TRUE(plain.CreateBitmap(120, 40, false));
            painter.Box(plain, box, whole, 0, kivText("Channel 10.00"), white);
        }
        kivBitmap target;
        ASSERT_TRUE(target.CreateBitmap(120, 40, false));
        target.FillBlackAlphaOpaque();
        auto* fine = new kivBitmap;
        ASSERT_TRUE(fine->CreateBitmap(240, 80, false));
        fine->FillBlackAlphaOpaque();
        ASSERT_TRUE(target.SetFineRendition(fine));
        painter.Box(target, box, whole, 0, kivText(keptFirst ? "Channel 10.00" : "Channel 10.01"), white);
        ASSERT_EQ(target.GetFineRendition(), fine);
        const kivRect inked = Inked(target), fineInked = Inked(*fine);
        ASSERT_GT(inked.width(), 0);
        EXPECT_NEAR(fineInked.left, 2 * inked.left, 2);
        EXPECT_NEAR(fineInked.right, 2 * inked.right, 2);
        EXPECT_NEAR(fineInked.top, 2 * inked.top, 2);
        EXPECT_NEAR(fineInked.bottom, 2 * inked.bottom, 2);
        // Doubled pixels would leave every block of four alike.
        EXPECT_GT(MixedBlocks(*fine), 40);
    }
}
