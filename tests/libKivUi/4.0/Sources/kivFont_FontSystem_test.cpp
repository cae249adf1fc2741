/*
 * Tests a font that draws with an installed system typeface chosen by an XML description. Parsing
 * is checked by family, size and style; drawing is checked by the bounds of the ink, since exact
 * pixels depend on the installed fonts and their smoothing. Text goes either into a bitmap, where
 * it wraps inside its box, or through an object to a Cairo context, where it stays on one line
 * unless the box has room for more. Both paths have their own helper that returns the ink bounds,
 * or an empty rectangle when nothing was drawn.
 */
#include "kivFont_FontSystem.h"

#include "FontTestResources.h"
#include "kivBitmap.h"
#include "kivText.h"
#include "kivUbo.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fonttest;

namespace
{
// The bounds of the red ink in the bitmap; empty when there is none.
kivRect Ink(kivBitmap& bitmap)
{
    // The bounds start inside out, so the first inked pixel sets all four edges, and a right edge
    // still at -1 means that no ink was found.
    kivRect ink(1 << 20, 1 << 20, -1, -1);
    for (long y = 0; y < bitmap.GetSize().v; ++y)
        for (long x = 0; x < bitmap.GetSize().h; ++x)
        {
            kivColor c;
            bitmap.GetPixel(x, y, &c);
            // Fainter pixels, such as the smoothed rim of a letter, do not count as ink.
            if (c.red > 60)
                ink.set(std::min<int32_t>(ink.left, x), std::min<int32_t>(ink.top, y),
                        std::max<int32_t>(ink.right, x + 1), std::max<int32_t>(ink.bottom, y + 1));
        }
    return ink.right < 0 ? kivRect() : ink;
}

std::unique_ptr<kivFont_FontSystem> Described(const std::string& description)
{
    auto font = std::make_unique<kivFont_FontSystem>();
    kivText error;
    EXPECT_TRUE(font->Parse(kivText(description.c_str()), error)) << error.c_text();
    return font;
}

const kivColor kRed(255, 0, 0, 255);
}

TEST(kivFont_FontSystem, DescriptionsSetFamilySizeAndStyle)
{
    struct Case
    {
        const char* name;
        std::string description;
        const char* family;
        long size;
        bool bold;
        bool italic;
    };
    // The second argument fills the macho part, which overrides the common one item by item: a
    // size of 14 there leaves the family Helvetica from the common part. An empty item counts as
    // not given, but a 0 does count and turns bold off again.
    const Case cases[] = {
        {"nothing given", SystemDescription(""), "Arial", 12, false, false},
        {"all platforms", SystemDescription("<family>Helvetica</family><size>10</size>"), "Helvetica", 10, false,
         false},
        {"macho wins", SystemDescription("<family>Helvetica</family><size>10</size>", "<size>14</size>"), "Helvetica",
         14, false, false},
        {"an empty macho family keeps the other",
         SystemDescription("<family>Helvetica</family>", "<family></family><bold>1</bold>"), "Helvetica", 12, true,
         false},
        {"bold and italic", SystemDescription("<bold>1</bold><italic>1</italic><kerning>3</kerning>"), "Arial", 12,
         true, true},
        {"zero is off", SystemDescription("<bold>1</bold>", "<bold>0</bold>"), "Arial", 12, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivFont_FontSystem font;
        kivText error;
        ASSERT_TRUE(font.Parse(kivText(c.description.c_str()), error)) << error.c_text();
        EXPECT_STREQ(font.GetFamily().c_text(), c.family);
        EXPECT_EQ(font.GetSize(), c.size);
        EXPECT_EQ(font.IsBold(), c.bold);
        EXPECT_EQ(font.IsItalic(), c.italic);
    }
}

TEST(kivFont_FontSystem, SizesOutsideOneToAThousandAreRefused)
{
    for (const char* size : {"0", "-4", "1001", "big"})
    {
        SCOPED_TRACE(size);
        kivFont_FontSystem font;
        kivText error;
        // The valid family stands before the bad size, so a parser that applied items as it read
        // them would leave "X" instead of the default.
        EXPECT_FALSE(font.Parse(
            kivText(SystemDescription(std::string("<family>X</family><size>") + size + "</size>").c_str()), error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(font.GetSize(), 12);
        EXPECT_STREQ(font.GetFamily().c_text(), "Arial");
    }
}

TEST(kivFont_FontSystem, LoadsFromTheResourcesOnly)
{
    FontResources files{{{"fontsystem_sans.xml", SystemDescription("<family>DejaVu Sans</family><size>11</size>")},
                         {"fontsystem_bad_.xml", SystemDescription("<size>0</size>")}}};
    kivResources& resources = files.Open("prs");
    kivFont_FontSystem font;
    ASSERT_TRUE(font.Load(&resources, kivCode("sans")));
    EXPECT_EQ(font.GetSize(), 11);
    // This description exists but has size 0, so Load fails on its content; the next one fails
    // because there is no such file.
    EXPECT_FALSE(kivFont_FontSystem().Load(&resources, kivCode("bad_")));
    EXPECT_FALSE(kivFont_FontSystem().Load(&resources, kivCode("miss")));
}

TEST(kivFont_FontSystem, TextIsDrawnInsideTheBoxAndTheClipOnly)
{
    auto font = Described(SystemDescription("<family>DejaVu Sans</family><size>14</size>"));
    kivBitmap target;
    ASSERT_NO_FATAL_FAILURE(Blank(target, 200, 80));
    // The box keeps a margin to all sides of the bitmap, so ink that leaves it can still be seen
    // and is not just cut off by the bitmap's edge.
    const kivRect box(20, 10, 180, 40);
    font->DrawTextBox(&target, 0, box, target.GetRect(), kivText("Hello"), kRed);
    const kivRect ink = Ink(target);
    EXPECT_FALSE(ink.IsEmpty()) << "nothing was drawn";
    EXPECT_TRUE(box.contains(ink)) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    EXPECT_LT(ink.left, 24) << "left aligned";
    EXPECT_LT(ink.top, 20) << "from the box's top";

    // A new blank target for each draw, as ink left from the draw before would be measured too.
    ASSERT_NO_FATAL_FAILURE(Blank(target, 200, 80));
    font->DrawTextBox(&target, 0, box, kivRect(0, 0, 40, 80), kivText("Hello"), kRed);
    EXPECT_LE(Ink(target).right, 40) << "the clip was not applied";

    ASSERT_NO_FATAL_FAILURE(Blank(target, 200, 80));
    // The box ends at row 40 and the clip begins at row 50, so they share no pixel.
    font->DrawTextBox(&target, 0, box, kivRect(0, 50, 200, 80), kivText("Hello"), kRed);
    EXPECT_TRUE(Ink(target).IsEmpty()) << "a box outside the clip drew";
}

TEST(kivFont_FontSystem, LongTextsWrapAndLinesAlign)
{
    auto font = Described(SystemDescription("<family>DejaVu Sans</family><size>12</size>"));
    kivBitmap target;
    const kivRect box(10, 5, 110, 95);
    const kivText words("one two three four five six seven");
    ASSERT_NO_FATAL_FAILURE(Blank(target, 120, 100));
    font->DrawTextBox(&target, 0, box, target.GetRect(), words, kRed);
    const kivRect wrapped = Ink(target);
    EXPECT_TRUE(box.contains(wrapped));
    // A single line at size 12 does not reach 24 rows of ink, so more than that takes at least two
    // lines.
    EXPECT_GT(wrapped.height(), 2 * 12) << "the text did not wrap";

    struct Case
    {
        const char* name;
        unsigned long flags;
        long expectedLeftOfMiddle; // sign of (ink middle - box middle)
    };
    // Flag value 3 means left here, while the strip font centres for it.
    const Case cases[] = {{"left", 0, -1}, {"centred", 1, 0}, {"right", 2, 1}, {"3 is left", 3, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Blank(target, 120, 100));
        font->DrawTextBox(&target, c.flags, box, target.GetRect(), kivText("ab"), kRed);
        const kivRect ink = Ink(target);
        const long offset = ink.middleWidth() - box.middleWidth();
        // Up to 3 pixels off the middle still count as centred, because the blank space beside the
        // letters need not be equal on both sides.
        const long side = offset > 3 ? 1 : offset < -3 ? -1 : 0;
        EXPECT_EQ(side, c.expectedLeftOfMiddle) << offset;
    }
}

namespace
{
// An object whose drawing goes to the Cairo context of an image surface.
class CairoObject : public kivUbo
{
public:
    // The context is only borrowed: whoever created it destroys it, after the last draw through
    // this object.
    explicit CairoObject(cairo_t* context) : context(context) {}
    void* AcquireNativeGraphicDeviceContextRef() override { return context; }

private:
    cairo_t* context;
};
}

// The bounds of the ink that the font draws through the object on a 200 x 60 surface.
kivRect InkOnObject(kivFont_FontSystem& font, unsigned long flags, const kivRect& box, const kivRect& clip,
                    const char* text)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 60);
    cairo_t* context = cairo_create(surface);
    CairoObject object(context);
    font.DrawTextBox(&object, flags, box, clip, kivText(text), kRed);
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    kivRect ink(1000, 1000, -1, -1);
    // A new ARGB32 surface is fully transparent, so alpha alone tells ink from ground. The pixel
    // is a native 32-bit value with alpha on top, which puts alpha in byte 3 on a little-endian
    // machine.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (data[y * stride + x * 4 + 3] > 60)
                ink.set(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                        std::max(ink.bottom, y + 1));
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return ink.right < 0 ? kivRect() : ink;
}

TEST(kivFont_FontSystem, OnAnObjectTextIsOneLineOnItsBaselineUnlessItsBoxHoldsMoreLines)
{
    auto font = Described(SystemDescription("<family>DejaVu Sans</family><size>20</size>"));
    const kivText text("Hi\nthere");
    // This surface is only for measuring; its 10 x 10 pixels put no limit on the width.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* context = cairo_create(surface);
    CairoObject object(context);
    EXPECT_GT(font->GetTextWidth(&object, 0, text), 0);
    EXPECT_EQ(font->GetTextWidth(&object, 0, text), font->GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, text));
    cairo_destroy(context);
    cairo_surface_destroy(surface);

    const kivRect all(0, 0, 200, 60);
    // At 29 rows the box is too low for two lines of size 20, so even the text with a line break
    // is drawn as one line. Its baseline lies at 10 + 20 = 30, and the limit of 36 leaves room for
    // descenders.
    const kivRect oneLine(10, 10, 190, 39);
    const kivRect line = InkOnObject(*font, 2, oneLine, all, "Hi\nthere");
    EXPECT_FALSE(line.IsEmpty());
    // One pixel past the edge at 190 is allowed for smoothing.
    EXPECT_LE(line.right, 191) << "right aligned at the box's right";
    EXPECT_GT(line.right, 180);
    EXPECT_LE(line.bottom, 36) << "one line whose baseline lies at box top + size";
    const kivRect left = InkOnObject(*font, 0, oneLine, all, "Hi");
    EXPECT_GE(left.left, 10);
    EXPECT_LT(left.left, 14);
    // The clip ends at row 20, above the baseline at 30, so only the upper part of the letters may
    // remain.
    const kivRect clipped = InkOnObject(*font, 0, oneLine, kivRect(0, 0, 100, 20), "Clipped");
    EXPECT_FALSE(clipped.IsEmpty()) << "nothing of the clipped text was drawn";
    EXPECT_LE(clipped.bottom, 20) << "the clip was not applied";
    EXPECT_LE(clipped.right, 100);

    // A box two lines tall takes a broken or long text as lines inside it, the first
    // where a single line would stand; a text that fits stays one line.
    const kivRect twoLines(10, 4, 190, 56);
    // The first baseline is at 4 + 20 = 24, so ink below row 36 can only come from a second line.
    const kivRect broken = InkOnObject(*font, 0, twoLines, all, "Hi\nthere");
    EXPECT_GT(broken.bottom, 36) << "the second line";
    EXPECT_LE(broken.bottom, 56) << "inside the box";
    // Equal tops show that a second line does not push the first one up or down.
    EXPECT_EQ(InkOnObject(*font, 0, twoLines, all, "Hi").top, InkOnObject(*font, 0, twoLines, all, "Hi\nthere").top);
    // The box is 100 wide and the text has no line break, so ink below row 36 proves that it was
    // wrapped at the width.
    const kivRect wrapped = InkOnObject(*font, 1, kivRect(50, 4, 150, 56), all, "words that wrap");
    EXPECT_GE(wrapped.left, 50) << "wrapped at the box's width";
    EXPECT_LE(wrapped.right, 150);
    EXPECT_GT(wrapped.bottom, 36);
    EXPECT_LE(InkOnObject(*font, 0, twoLines, all, "Hi").bottom, 32) << "a text that fits is one line";

    // An object without a context has nothing to draw on; the call has to return without using the
    // null pointer, and the test checks no more than that.
    CairoObject outsideADraw(nullptr);
    font->DrawTextBox(&outsideADraw, 0, oneLine, oneLine, text, kRed);
}
