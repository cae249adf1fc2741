/*
 * Checks kivBitmap pixel by pixel, from creation and drawing to copies, blends, paints onto Cairo,
 * the fine rendition and the composed surface. Most tests prepare a small bitmap with Paper, Row,
 * Pattern or Noise, run one drawing call and compare the outcome either with a text map of the
 * picture or with a value the test works out for each pixel. Cairo results are read from an image
 * surface through Target. A Noise object advances with each draw, so the order of calls on it
 * decides the pixels, and two fresh ones yield the same sequence.
 */
#include "kivBitmap.h"

#include "kivGraphicPrimitive.h"
#include "kivUbo.h"

#include "BitmapTestImages.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace bitmaptest;

namespace
{
const kivColor kPaper(250, 250, 250, 255);
// Map compares alpha as well, so with an alpha of 99 a pixel counts as ink only when the drawing
// stored the alpha byte as given.
const kivColor kInk(200, 10, 20, 99);

// The bitmap as rows of '#' where the pixel is the ink and '.' elsewhere.
std::string Map(kivBitmap& bitmap, const kivColor& ink = kInk)
{
    std::string rows;
    for (long y = 0; y < bitmap.GetSize().v; ++y)
    {
        for (long x = 0; x < bitmap.GetSize().h; ++x)
            rows += Text(ColourAt(bitmap, x, y)) == Text(ink) ? '#' : '.';
        // Rows are joined by a bar with none after the last, so pixel (x, y) of a bitmap of width
        // w sits at index y * (w + 1) + x.
        rows += y + 1 < bitmap.GetSize().v ? "|" : "";
    }
    return rows;
}

// A bitmap of one row holding the colours.
void Row(kivBitmap& bitmap, const std::vector<kivColor>& colours, bool withAlpha)
{
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on. The colours'
    // alpha reaches a plane only when withAlpha is set, otherwise it stays in the pixel's top
    // byte.
    ASSERT_TRUE(bitmap.CreateBitmap(static_cast<long>(colours.size()), 1, withAlpha));
    for (size_t x = 0; x < colours.size(); ++x)
        bitmap.SetPixel(static_cast<long>(x), 0, &colours[x]);
}

void Paper(kivBitmap& bitmap, long width, long height, bool withAlpha = false)
{
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, withAlpha));
    // No rectangle means the whole bitmap.
    bitmap.DrawFill(kPaper, nullptr);
}

// Pixels of every colour and alpha, the same on every run.
class Noise
{
public:
    uint8_t Byte() { return static_cast<uint8_t>(draw() % 256); }
    // Mostly 0 and 255, as the planes of skin images are.
    uint8_t Alpha()
    {
        // About a quarter of the draws give 0, a quarter 255 and the rest any byte, so fully
        // opaque and fully transparent pixels occur often beside the blended ones.
        const unsigned kind = draw() % 4;
        return kind == 0 ? 0 : (kind == 1 ? 255 : Byte());
    }
    // The compiler may evaluate the three Byte calls in any order, so which draw becomes red is
    // not fixed. Tests therefore take their expectations from the bitmap's pixels, not from an
    // assumed colour.
    kivColor Colour(uint8_t alpha) { return kivColor(Byte(), Byte(), Byte(), alpha); }
    // Any colour, or opaque white or black as paper and ink are.
    void Fill(kivBitmap& bitmap)
    {
        const kivColor white(255, 255, 255, 255), black(0, 0, 0, 255);
        for (long y = 0; y < bitmap.GetSize().v; ++y)
            for (long x = 0; x < bitmap.GetSize().h; ++x)
            {
                const unsigned kind = draw() % 4;
                const kivColor colour = kind == 0 ? white : (kind == 1 ? black : Colour(Byte()));
                bitmap.SetPixel(x, y, &colour);
            }
    }

private:
    // The fixed seed makes each new Noise start the same sequence. The composed surface test
    // relies on it to fill two bitmaps alike.
    std::minstd_rand draw{2026};
};

// Row by row from the top, so pixel (x, y) is at y * width + x, the index ExpectEachPixel uses.
std::vector<unsigned long> RawPixels(kivBitmap& bitmap)
{
    std::vector<unsigned long> pixels;
    for (long y = 0; y < bitmap.GetSize().v; ++y)
        for (long x = 0; x < bitmap.GetSize().h; ++x)
            pixels.push_back(Raw(bitmap, x, y));
    return pixels;
}

// Draws onto a bitmap of noise and checks every pixel against expected(x, y, the pixel
// before).
template <typename Draw, typename Expected>
void ExpectEachPixel(Noise& noise, long width, long height, Draw draw, Expected expected)
{
    kivBitmap destination;
    // Without a plane the raw value holds everything there is to compare: the three colours and
    // the alpha byte.
    ASSERT_TRUE(destination.CreateBitmap(width, height, false));
    noise.Fill(destination);
    // The snapshot has to come before the draw, since blends depend on the old pixel and untouched
    // pixels must equal it.
    const std::vector<unsigned long> before = RawPixels(destination);
    draw(destination);
    const std::vector<unsigned long> after = RawPixels(destination);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
        {
            const size_t at = static_cast<size_t>(y * width + x);
            // ASSERT ends the helper at the first wrong pixel instead of reporting hundreds of
            // them.
            ASSERT_EQ(after[at], expected(x, y, before[at])) << "at " << x << "," << y;
        }
}

// The source pixel a copy from `from` to `to` shows at destination (x, y), nearest pixel.
kivPoint SourcePixel(const kivRect& from, const kivRect& to, long x, long y)
{
    // Multiplying before dividing keeps the fraction until the end, and the division then drops
    // it. Stretching 40 columns to 50, destination column 49 shows 49 * 40 / 50 = 39, the last
    // source column. The target rectangle must not be empty, as its width and height are divisors.
    return kivPoint(static_cast<int32_t>(from.left + (x - to.left) * from.width() / to.width()),
                    static_cast<int32_t>(from.top + (y - to.top) * from.height() / to.height()));
}
}

TEST(kivBitmap, CreationSetsSizeAndPlane)
{
    // Sizes that cannot be made: nothing, a negative width, and a width above the 32767 pixels a
    // Cairo image can have.
    struct Case
    {
        const char* name;
        long width, height;
        bool withAlpha, made;
    } cases[] = {
        {"with plane", 3, 2, true, true},  {"without plane", 5, 1, false, true},      {"empty", 0, 0, true, false},
        {"negative", -1, 4, false, false}, {"beyond Cairo", 100000, 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(7, 7, true)); // re-creating drops the old rasters
        // A refused size still costs the bitmap its 7 x 7 image: afterwards it has no image, no
        // plane and an empty rectangle.
        EXPECT_EQ(bitmap.CreateBitmap(c.width, c.height, c.withAlpha), c.made);
        EXPECT_EQ(bitmap.HasImage(), c.made);
        EXPECT_EQ(bitmap.HasAlpha(), c.made && c.withAlpha);
        EXPECT_EQ(bitmap.GetRect().right, c.made ? c.width : 0);
        EXPECT_EQ(bitmap.GetRect().bottom, c.made ? c.height : 0);
        EXPECT_EQ(bitmap.GetNativeBitmapRef() != nullptr, c.made);
    }
    kivBitmap fromRect;
    // Only the extent of the rectangle counts: 10 to 14 and 10 to 13 give 4 x 3, with the origin
    // dropped.
    EXPECT_TRUE(fromRect.CreateBitmap(kivRect(10, 10, 14, 13)));
    EXPECT_EQ(fromRect.GetSize().h, 4);
    EXPECT_EQ(fromRect.GetSize().v, 3);
    EXPECT_FALSE(fromRect.HasAlpha());
    EXPECT_EQ(fromRect.GetName(), kivCode("obit"));
}

TEST(kivBitmap, PixelsKeepColourAndAlphaAsThePlaneSays)
{
    kivBitmap plain;
    kivBitmap planed;
    ASSERT_TRUE(plain.CreateBitmap(4, 4, false));
    ASSERT_TRUE(planed.CreateBitmap(4, 4, true));
    const kivColor colour(10, 20, 30, 40);
    for (kivBitmap* bitmap : {&plain, &planed})
    {
        bitmap->SetPixel(1, 2, &colour);
        // The raw value is 0x280A141E with and without a plane: the pixel's own alpha byte is
        // written in both cases, and the plane gets its inverse in addition.
        EXPECT_EQ(Raw(*bitmap, 1, 2), 40u << 24 | 10u << 16 | 20u << 8 | 30u);
        EXPECT_EQ(Text(ColourAt(*bitmap, 1, 2)), "10,20,30,40");
    }
    unsigned char* base = nullptr;
    unsigned long rowBytes = 0;
    // The plane holds 255 - alpha in its colour bytes, 255 on top.
    ASSERT_TRUE(planed.Lock(nullptr, &rowBytes));
    auto* plane = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(planed.GetNativeAlphaBitmapRef()));
    // Row 2, column 1, counted in 32-bit units. Alpha 40 is stored as 255 - 40 = 215, or 0xD7. The
    // image's row length is used for the plane too, so both rasters must have the same stride.
    EXPECT_EQ(plane[2 * rowBytes / 4 + 1], 0xFFD7D7D7u);
    ASSERT_TRUE(plain.Lock(&base, &rowBytes));
    EXPECT_EQ(reinterpret_cast<uint32_t*>(base + 2 * rowBytes)[1], Raw(plain, 1, 2));
    kivBitmap none;
    EXPECT_FALSE(none.Lock(&base, &rowBytes));
    // The base still pointed at the plain bitmap's pixels, so null here proves that a failed Lock
    // clears it.
    EXPECT_EQ(base, nullptr);
}

TEST(kivBitmap, PointsOutsideAnswerZeroAndTheEdgesClampOntoTheLastPixel)
{
    // Outside, the raw pixel is 0, but the alpha read there depends on the plane: 0 without one,
    // 255 with one. In the far case both coordinates would become 0 if cut to 32 bits, and (0, 0)
    // lies inside, so the range check has to come before any narrowing.
    struct Case
    {
        const char* name;
        bool withAlpha;
        long x, y;
        const char* colour;
    } cases[] = {
        {"left of a plain bitmap", false, -1, 0, "0,0,0,0"},
        {"below a bitmap with plane", true, 0, 5, "0,0,0,255"},
        {"far away", true, 1L << 40, -(1L << 40), "0,0,0,255"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap bitmap;
        Paper(bitmap, 4, 4, c.withAlpha);
        EXPECT_EQ(Raw(bitmap, c.x, c.y), 0u);
        EXPECT_EQ(Text(ColourAt(bitmap, c.x, c.y)), c.colour);
        // Writing outside must change nothing. In a bitmap of height 4, row 5 is outside, while
        // row 4, the edge itself, is still accepted below.
        bitmap.SetPixel(c.x, c.y, &kInk);
        EXPECT_EQ(Map(bitmap), "....|....|....|....");
        // The right and bottom edges count as inside and land on the last column and row.
        bitmap.SetPixel(4, 4, &kInk);
        EXPECT_EQ(Map(bitmap), "....|....|....|...#");
        EXPECT_EQ(Text(ColourAt(bitmap, 4, 4)), Text(kInk));
    }
    kivBitmap empty;
    EXPECT_EQ(Raw(empty, 0, 0), 0u);
    EXPECT_EQ(Text(ColourAt(empty, 0, 0)), "0,0,0,0");
}

TEST(kivBitmap, DrawAlphaSetsEveryPixelOfTheRect)
{
    // The alpha is multiplied by 255, loses its fraction and keeps its low byte, without clamping:
    // 0.5 gives 127.5 and so 127, 2.0 gives 510 - 256 = 254, and -0.5 gives -127, which wraps to
    // 129.
    struct Case
    {
        float alpha;
        int expected;
    } cases[] = {{0.5f, 127}, {1.0f, 255}, {0.0f, 0}, {2.0f, 254}, {-0.5f, 129}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        kivBitmap bitmap;
        Paper(bitmap, 3, 2, true);
        // Covers pixels (1, 0) and (2, 0) only, since right and bottom are exclusive. Pixel (0, 0)
        // and the lower row show that the rest keeps its alpha.
        const kivRect part(1, 0, 3, 1);
        bitmap.DrawAlpha(c.alpha, &part);
        EXPECT_EQ(ColourAt(bitmap, 0, 0).alpha, 255);
        EXPECT_EQ(ColourAt(bitmap, 1, 0).alpha, c.expected);
        EXPECT_EQ(ColourAt(bitmap, 2, 0).alpha, c.expected);
        EXPECT_EQ(ColourAt(bitmap, 2, 1).alpha, 255);
        // DrawAlpha must leave the colour alone.
        EXPECT_EQ(ColourAt(bitmap, 2, 0).red, kPaper.red);
        bitmap.DrawAlpha(c.alpha, nullptr);
        EXPECT_EQ(ColourAt(bitmap, 0, 1).alpha, c.expected);
    }
}

TEST(kivBitmap, RectanglesAndLinesArePixelExact)
{
    // Each drawing starts on a 6 x 5 sheet of paper. Rectangles exclude their right and bottom
    // edges, so (1, 1, 4, 3) inks columns 1 to 3 of rows 1 and 2, whereas a line includes both of
    // its end points.
    struct Case
    {
        const char* name;
        void (*draw)(kivBitmap&);
        const char* map;
    } cases[] = {
        {"fill",
         [](kivBitmap& b) {
             kivRect r(1, 1, 4, 3);
             b.DrawFill(kInk, &r);
         },
         "......|.###..|.###..|......|......"},
        {"fill clipped",
         [](kivBitmap& b) {
             // The area that remains is the overlap of both rectangles, columns 2 and 3 of row 1.
             kivRect r(1, 1, 4, 3);
             b.DrawFill(kInk, &r, kivRect(2, 0, 9, 2));
         },
         "......|..##..|......|......|......"},
        {"fill off the image",
         [](kivBitmap& b) {
             // Cut to the image this leaves columns 0 and 1 of rows 3 and 4.
             kivRect r(-3, 3, 2, 99);
             b.DrawFill(kInk, &r);
         },
         "......|......|......|##....|##...."},
        {"frame",
         [](kivBitmap& b) {
             kivRect r(0, 0, 5, 4);
             b.DrawFrame(kInk, &r, 1);
         },
         "#####.|#...#.|#...#.|#####.|......"},
        {"thick frame",
         [](kivBitmap& b) {
             // Two pixels from each side of a 6 x 5 area leave only columns 2 and 3 of the middle
             // row as paper.
             kivRect r(0, 0, 6, 5);
             b.DrawFrame(kInk, &r, 2);
         },
         "######|######|##..##|######|######"},
        {"frame ignores its clip",
         [](kivBitmap& b) {
             // The clip would allow pixel (0, 0) alone, yet the whole frame appears. Callers that
             // need clipping cannot get it from this form.
             kivRect r(1, 1, 4, 4);
             b.DrawFrame(kInk, &r, kivRect(0, 0, 1, 1), 1);
         },
         "......|.###..|.#.#..|.###..|......"},
        {"arc is the frame",
         [](kivBitmap& b) {
             // The angles have no effect: an arc, like a pie, is drawn as the one pixel wide frame
             // of its rectangle.
             kivRect r(1, 1, 4, 4);
             b.DrawArc(kInk, &r, 0, 90);
         },
         "......|.###..|.#.#..|.###..|......"},
        {"pie is the frame",
         [](kivBitmap& b) {
             kivRect r(1, 1, 4, 4);
             b.DrawPie(kInk, &r, 0, 90);
         },
         "......|.###..|.#.#..|.###..|......"},
        {"frame of width 0",
         [](kivBitmap& b) {
             kivRect r(0, 0, 5, 4);
             b.DrawFrame(kInk, &r, 0);
         },
         "......|......|......|......|......"},
        {"line with both ends", [](kivBitmap& b) { b.DrawLine(0, 0, 5, 2, kInk, 1); },
         "##....|..##..|....##|......|......"},
        {"line backwards", [](kivBitmap& b) { b.DrawLine(5, 2, 0, 0, kInk, 1); }, "##....|..##..|....##|......|......"},
        {"steep line", [](kivBitmap& b) { b.DrawLine(1, 0, 1, 4, kInk, 1); }, ".#....|.#....|.#....|.#....|.#...."},
        {"wide pen hangs right and down", [](kivBitmap& b) { b.DrawLine(1, 1, 3, 1, kInk, 2); },
         "......|.####.|.####.|......|......"},
        {"one point", [](kivBitmap& b) { b.DrawLine(2, 3, 2, 3, kInk, 1); }, "......|......|......|..#...|......"},
        {"clip form draws the same", [](kivBitmap& b) { b.DrawLine(0, 4, 5, 4, kivRect(0, 0, 1, 1), kInk, 1); },
         "......|......|......|......|######"},
        {"huge line stays bounded", [](kivBitmap& b) { b.DrawLine(-(1L << 50), 2, 1L << 50, 2, kInk, 1); },
         "......|......|######|......|......"},
        {"opaque black fill", [](kivBitmap& b) { b.FillBlackAlphaOpaque(); }, "......|......|......|......|......"},
    };
    // In the line cases, a slope of 2 over 5 puts two pixels on each row, and the same pixels
    // whichever end comes first. The line from -2^50 to 2^50 has to be cut to the image before it
    // is stepped along, or the test would not end in any useful time.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap bitmap;
        Paper(bitmap, 6, 5);
        c.draw(bitmap);
        EXPECT_EQ(Map(bitmap), c.map);
    }
    // Black is not the ink, so the map above shows only dots for this fill; the raw pixel tells
    // black from paper.
    kivBitmap black;
    Paper(black, 2, 1);
    black.FillBlackAlphaOpaque();
    EXPECT_EQ(Raw(black, 1, 0), 0xFF000000u);
}

TEST(kivBitmap, PrimitivesDrawByKindWithTheirOrTheLastColour)
{
    struct Case
    {
        const char* name;
        unsigned long kind;
        bool withColour;
        long lineWidth;
        const char* map;
    } cases[] = {
        {"rectangle outline", kivGraphicPrimitive::kRectFrame, true, 1, "#####|#...#|#...#|#####"},
        {"thick outline", kivGraphicPrimitive::kRectFrame, true, 2, "#####|#####|#####|#####"},
        {"diagonal line", kivGraphicPrimitive::kLine, true, 1, "#....|.##..|...##|....."},
        {"no colour: the last one", kivGraphicPrimitive::kRectFrame, false, 1, "#####|#...#|#...#|#####"},
        {"unknown kind", kivCode("what"), true, 1, ".....|.....|.....|....."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap bitmap;
        Paper(bitmap, 5, 4);
        const kivRect nothing(0, 0, 0, 0);
        // An empty rectangle changes no pixel but still makes the ink the current colour.
        bitmap.DrawFill(kInk, &nothing); // the colour a primitive without one draws with
        kivGraphicPrimitive primitive;
        primitive.kind = c.kind;
        const kivRect lineArea(0, 0, 4, 2);
        // For a line the rectangle gives the two end points, so (0, 0, 4, 2) reaches pixel (4, 2),
        // which a fill of that rectangle would leave out. Without a rectangle the outline runs
        // round the whole bitmap.
        primitive.rect = c.kind == kivGraphicPrimitive::kLine ? &lineArea : nullptr;
        primitive.colour = c.withColour ? &kInk : nullptr;
        primitive.lineWidth = c.lineWidth;
        bitmap.DrawPrimitive(&primitive);
        EXPECT_EQ(Map(bitmap), c.map);
    }
}

TEST(kivBitmap, OvalsStayInsideTheirRectangle)
{
    kivBitmap filled;
    Paper(filled, 9, 9);
    // Covers pixels 1 to 7 both ways, with the centre at (4, 4), so column i mirrors column 8 - i.
    kivRect area(1, 1, 8, 8);
    filled.DrawOvalFill(kInk, &area);
    kivBitmap ring;
    Paper(ring, 9, 9);
    ring.DrawOvalFrame(kInk, &area, 1);
    const std::string f = Map(filled);
    const std::string r = Map(ring);
    // Each row of the map takes 10 characters, 9 pixels and the bar.
    auto at = [](const std::string& map, int x, int y) { return map[static_cast<size_t>(y * 10 + x)]; };
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        // Nothing outside the rectangle, and the shape is symmetric.
        for (const std::string* map : {&f, &r})
        {
            EXPECT_EQ(at(*map, i, 0), '.');
            EXPECT_EQ(at(*map, 0, i), '.');
            EXPECT_EQ(at(*map, 8, i), '.');
            EXPECT_EQ(at(*map, i, 8), '.');
            for (int j = 0; j < 9; ++j)
                EXPECT_EQ(at(*map, i, j), at(*map, 8 - i, j));
        }
    }
    EXPECT_EQ(at(f, 1, 1), '.'); // corners are cut
    EXPECT_EQ(at(f, 4, 4), '#');
    EXPECT_EQ(at(r, 4, 4), '.'); // the ring is hollow
    EXPECT_EQ(at(r, 1, 4), '#');
    EXPECT_EQ(at(r, 4, 1), '#');
    kivGraphicPrimitive primitive;
    primitive.kind = kivGraphicPrimitive::kOvalFill;
    primitive.rect = &area;
    primitive.colour = &kInk;
    kivBitmap again;
    Paper(again, 9, 9);
    // The primitive must take the same path as DrawOvalFill, down to the last edge pixel.
    again.DrawPrimitive(&primitive);
    EXPECT_EQ(Map(again), f);
}

TEST(kivBitmap, CopyAreaCopiesThroughTheSourcePlane)
{
    kivBitmap source;
    // Opaque, transparent and half transparent red, which should replace, keep and mix with the
    // blue beneath.
    Row(source, {{255, 0, 0, 255}, {255, 0, 0, 0}, {255, 0, 0, 128}}, true);
    kivBitmap destination;
    ASSERT_TRUE(destination.CreateBitmap(4, 1, false));
    const kivColor blue(0, 0, 255, 255);
    destination.DrawFill(blue, nullptr);
    // Three columns starting at 1, so nothing is scaled and column 0 shows that the copy stays
    // inside its target.
    const kivRect to(1, 0, 4, 1);
    destination.CopyArea(&source, nullptr, &to);
    EXPECT_EQ(Text(ColourAt(destination, 0, 0)), "0,0,255,255");
    EXPECT_EQ(Text(ColourAt(destination, 1, 0)), "255,0,0,255");
    EXPECT_EQ(Text(ColourAt(destination, 2, 0)), "0,0,255,255");
    // Plane byte 127: 128 parts of the source, 127 of the destination, alpha byte too.
    EXPECT_EQ(Text(ColourAt(destination, 3, 0)), "128,0,127,191");
    // Copying from a source with a plane does not give the destination one.
    EXPECT_FALSE(destination.HasAlpha());
}

// Copies through a plane, every pixel checked against its blend worked out on its own:
// per byte (source x (255 - p) + destination x p + 127) / 255, p the plane's byte. The
// source has opaque rows, rows with a translucent middle, transparent rows and rows of
// any alpha; its plane changes between copies.
TEST(kivBitmap, CopiesThroughAPlaneBlendEachPixelAsItsPlaneSays)
{
    Noise noise;
    kivBitmap source;
    ASSERT_TRUE(source.CreateBitmap(40, 12, true));
    for (long y = 0; y < 12; ++y)
        for (long x = 0; x < 40; ++x)
        {
            const bool middle = x >= 10 && x < 26;
            // Chosen by y % 4: row 0 is opaque, row 1 is opaque except for columns 10 to 25, row 2
            // is transparent and row 3 has any alpha.
            const uint8_t alphas[4] = {255, middle ? noise.Alpha() : uint8_t{255}, 0, noise.Alpha()};
            const kivColor colour = noise.Colour(alphas[y % 4]);
            source.SetPixel(x, y, &colour);
        }
    // Both ways change a row that was opaque when filled, rows 4 and 8. The second writes straight
    // into the plane's memory without telling the bitmap, so a copy must not rely on what was
    // known earlier about a row. The changes stay in the source for the cases that follow.
    const auto changePlane = [&source](const char* how) {
        const kivColor colour(1, 2, 3, 100);
        if (std::string(how) == "SetPixel")
            return source.SetPixel(35, 4, &colour);
        cairo_surface_t* plane = source.GetNativeAlphaBitmapRef();
        unsigned char* row = cairo_image_surface_get_data(plane) + 8 * cairo_image_surface_get_stride(plane);
        // Plane byte 0x80 stands for alpha 127 at pixel (2, 8).
        reinterpret_cast<uint32_t*>(row)[2] = 0xFF808080u;
    };
    struct Case
    {
        const char* name;
        kivRect from, to;
        const char* planeChange; // before the copy, or null
    } cases[] = {
        {"same size", kivRect(0, 0, 40, 12), kivRect(3, 2, 43, 14), nullptr},
        {"hanging off the top left", kivRect(0, 0, 40, 12), kivRect(-5, -3, 35, 9), nullptr},
        {"part of the source", kivRect(8, 1, 30, 11), kivRect(0, 0, 22, 10), nullptr},
        {"source rect beyond both sides of the source", kivRect(-6, 0, 46, 12), kivRect(-3, 2, 49, 14), nullptr},
        {"stretched", kivRect(0, 0, 40, 12), kivRect(0, 0, 50, 16), nullptr},
        {"shrunk", kivRect(0, 0, 40, 12), kivRect(1, 1, 21, 7), nullptr},
        {"after SetPixel made an opaque row translucent", kivRect(0, 0, 40, 12), kivRect(0, 0, 40, 12), "SetPixel"},
        {"after a write through the plane's raster", kivRect(0, 0, 40, 12), kivRect(0, 0, 40, 12), "raster"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.planeChange)
            changePlane(c.planeChange);
        const auto copy = [&c, &source](kivBitmap& destination) { destination.CopyArea(&source, &c.from, &c.to); };
        ExpectEachPixel(noise, 50, 16, copy, [&c, &source](long x, long y, unsigned long before) {
            const kivPoint from = SourcePixel(c.from, c.to, x, y);
            const bool covered = x >= c.to.left && x < c.to.right && y >= c.to.top && y < c.to.bottom;
            // Pixels outside the target, or whose source pixel does not exist, keep their old
            // value. With the source rectangle starting at -6 and the target at -3, destination
            // column 0 would need source column -3 and so stays as it was.
            if (!covered || from.h < 0 || from.v < 0 || from.h >= 40 || from.v >= 12)
                return before;
            kivColor colour;
            const unsigned long pixel = source.GetPixel(from.h, from.v, &colour);
            // This is the plane's byte, the share of the destination that is kept. At 0 the
            // formula returns the source byte exactly and at 255 the destination byte, so opaque
            // and transparent pixels suffer no rounding.
            const unsigned long kept = 255u - colour.alpha;
            unsigned long expected = 0;
            // All four bytes are blended alike, the alpha byte included.
            for (int shift = 0; shift < 32; shift += 8)
                expected |= (((pixel >> shift & 0xFF) * (255 - kept) + (before >> shift & 0xFF) * kept + 127) / 255)
                            << shift;
            return expected;
        });
    }
}

TEST(kivBitmap, PlainCopiesScaleAndClip)
{
    // Scaling picks the nearest pixel and does not average: halving 2 x 2 leaves 'a' alone. In the
    // case hanging off the image only the lower left source pixel, 'c', lands inside, at (3, 0).
    struct Case
    {
        const char* name;
        kivRect from, to;
        const char* map; // 'a' to 'd': the source's four pixels, '.' the paper
    } cases[] = {
        {"same size", kivRect(0, 0, 2, 2), kivRect(1, 1, 3, 3), "....|.ab.|.cd.|...."},
        {"doubled", kivRect(0, 0, 2, 2), kivRect(0, 0, 4, 4), "aabb|aabb|ccdd|ccdd"},
        {"halved", kivRect(0, 0, 2, 2), kivRect(0, 0, 1, 1), "a...|....|....|...."},
        {"part of the source", kivRect(1, 0, 2, 2), kivRect(0, 0, 1, 2), "b...|d...|....|...."},
        {"hanging off the image", kivRect(0, 0, 2, 2), kivRect(3, -1, 5, 1), "...c|....|....|...."},
        {"source rect beyond the source", kivRect(1, 1, 3, 3), kivRect(0, 0, 2, 2), "d...|....|....|...."},
        {"empty source rect", kivRect(0, 0, 0, 2), kivRect(0, 0, 4, 4), "....|....|....|...."},
    };
    // The red value is the pixel's number, so the letter can be worked out from it; the paper's
    // 250 is outside 1 to 4 and shows as a dot.
    const kivColor colours[4] = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    kivBitmap source;
    ASSERT_TRUE(source.CreateBitmap(2, 2, false));
    for (int i = 0; i < 4; ++i)
        source.SetPixel(i % 2, i / 2, &colours[i]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap destination;
        Paper(destination, 4, 4);
        destination.CopyArea(&source, &c.from, &c.to);
        std::string map;
        for (long y = 0; y < 4; ++y)
        {
            for (long x = 0; x < 4; ++x)
            {
                const int red = ColourAt(destination, x, y).red;
                map += red >= 1 && red <= 4 ? static_cast<char>('a' + red - 1) : '.';
            }
            map += y < 3 ? "|" : "";
        }
        EXPECT_EQ(map, c.map);
    }
}

TEST(kivBitmap, CopiesOntoItselfAndIntoANewBitmap)
{
    kivBitmap bitmap;
    Paper(bitmap, 4, 1);
    bitmap.SetPixel(0, 0, &kInk);
    // Moves columns 0 to 2 one to the right. The ink from column 0 must arrive in column 1 only; a
    // copy running left to right in place would carry it on and give four inked pixels.
    const kivRect from(0, 0, 3, 1), to(1, 0, 4, 1);
    bitmap.CopyArea(&bitmap, &from, &to); // overlapping: read before written, no smear
    EXPECT_EQ(Map(bitmap), "##..");
    kivBitmap copy;
    ASSERT_TRUE(copy.CreateBitmap(bitmap));
    EXPECT_FALSE(copy.HasAlpha());
    EXPECT_EQ(Map(copy), "##..");
    // A bitmap cannot be re-created from itself, as creation drops the pixels it would have to
    // read.
    EXPECT_FALSE(copy.CreateBitmap(copy));
    // Copying from no bitmap must simply do nothing.
    copy.CopyArea(nullptr, nullptr, nullptr);
}

TEST(kivBitmap, ColorizedBlendLaysTheColourWhereTheSourceIsBright)
{
    // Each source channel is a weight between the old channel and the colour's. For grey 128 the
    // weight is 128 / 255, so red is 10 * 0.498 + 200 * 0.502 = 105.4, cut to 105. The result is
    // opaque whatever alpha the source or the destination had.
    struct Case
    {
        const char* name;
        kivColor source, destination, colour;
        const char* expected;
    } cases[] = {
        {"white source gives the colour", {255, 255, 255, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}, "255,0,0,255"},
        {"black source keeps the destination", {0, 0, 0, 255}, {10, 20, 30, 40}, {255, 0, 0, 255}, "10,20,30,255"},
        {"grey source mixes", {128, 128, 128, 0}, {10, 20, 30, 40}, {200, 100, 0, 255}, "105,60,14,255"},
        {"each channel on its own", {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, "0,0,255,255"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap source;
        ASSERT_TRUE(source.CreateBitmap(1, 1, false));
        source.SetPixel(0, 0, &c.source);
        kivBitmap destination;
        ASSERT_TRUE(destination.CreateBitmap(2, 2, true));
        // Only (1, 1) is prepared, because the target rectangle covers that pixel alone.
        destination.SetPixel(1, 1, &c.destination);
        const kivRect to(1, 1, 2, 2);
        destination.CopyBlendColorized(&source, nullptr, &to, c.colour);
        EXPECT_EQ(Text(ColourAt(destination, 1, 1)), c.expected);
    }
}

// A mask of black, white, grey and coloured pixels blended onto a bitmap, every pixel
// checked against its blend worked out on its own in floating point.
TEST(kivBitmap, ColorizedBlendOfAMaskMatchesTheBlendOfEachPixel)
{
    Noise noise;
    kivBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(30, 9, false));
    for (long y = 0; y < 9; ++y)
        for (long x = 0; x < 30; ++x)
        {
            const uint8_t grey = noise.Byte();
            // Black and white are the ends where the blend keeps the destination or gives the
            // colour; grey weighs all channels alike, and a coloured pixel weighs each one
            // differently.
            const kivColor choices[4] = {
                {0, 0, 0, 255}, {255, 255, 255, 255}, {grey, grey, grey, 255}, noise.Colour(255)};
            mask.SetPixel(x, y, &choices[noise.Byte() % 4]);
        }
    const kivColor colours[] = {{200, 100, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 0}, {17, 99, 230, 128}};
    for (const kivColor& colour : colours)
    {
        SCOPED_TRACE(Text(colour));
        // Exactly the mask's 30 x 9, so nothing is scaled. The 34 x 12 destination leaves a border
        // on each side that has to stay untouched.
        const kivRect to(2, 1, 32, 10);
        const auto blend = [&](kivBitmap& destination) { destination.CopyBlendColorized(&mask, nullptr, &to, colour); };
        const double unit = 0.00392156862745098;
        const double target[3] = {colour.red * unit, colour.green * unit, colour.blue * unit};
        ExpectEachPixel(noise, 34, 12, blend, [&](long x, long y, unsigned long before) {
            if (x < to.left || x >= to.right || y < to.top || y >= to.bottom)
                return before;
            const unsigned long s = Raw(mask, x - to.left, y - to.top);
            // The blend sets the alpha byte to 255, also where a black mask pixel leaves the
            // colour as it was, so inside the target the old alpha is lost.
            unsigned long expected = 0xFF000000u;
            for (int k = 0; k < 3; ++k)
            {
                // Red, green and blue sit at shifts 16, 8 and 0.
                const int shift = 16 - 8 * k;
                const double d = (before >> shift & 0xFF) * unit;
                const double m = (s >> shift & 0xFF) * unit;
                // The cast drops the fraction instead of rounding. The steps are kept in this
                // order because a result just below a whole number would otherwise come out one
                // apart.
                const auto channel = static_cast<uint8_t>((d * (1.0 - m) + m * target[k]) * 255.0);
                expected |= static_cast<unsigned long>(channel) << shift;
            }
            return expected;
        });
    }
}

TEST(kivBitmap, ColorizedBlendHonoursRectanglesAndClip)
{
    kivBitmap glyph;
    Paper(glyph, 3, 3);
    glyph.DrawFill(kivColor(255, 255, 255, 255), nullptr);
    const kivColor black(0, 0, 0, 255);
    // The black centre leaves the paper showing, so the maps reveal which glyph pixel landed
    // where.
    glyph.SetPixel(1, 1, &black);
    const kivColor ink(7, 8, 9, 255);
    // Together with the target at (1, 1) this leaves the glyph's upper left 2 x 2 pixels. The hole
    // at (2, 2) is one of them, so three pixels are inked.
    const kivRect clip(0, 0, 3, 3);
    struct Case
    {
        const char* name;
        kivRect from, to;
        const kivRect* clip;
        const char* map;
    } cases[] = {
        {"whole glyph", kivRect(0, 0, 3, 3), kivRect(1, 1, 4, 4), nullptr, ".....|.###.|.#.#.|.###.|....."},
        {"clipped", kivRect(0, 0, 3, 3), kivRect(1, 1, 4, 4), &clip, ".....|.##..|.#...|.....|....."},
        {"part of the glyph", kivRect(1, 0, 3, 2), kivRect(0, 3, 2, 5), nullptr, ".....|.....|.....|##...|.#..."},
        {"hanging off the image", kivRect(0, 0, 3, 3), kivRect(3, 3, 6, 6), nullptr, ".....|.....|.....|...##|...#."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap destination;
        Paper(destination, 5, 5);
        destination.CopyBlendColorized(&glyph, &c.from, &c.to, c.clip, ink);
        EXPECT_EQ(Map(destination, ink), c.map);
    }
}

namespace
{
// An opaque Cairo target filled with one colour, read back as 0xAARRGGBB.
class Target
{
public:
    Target(int width, int height, double red, double green, double blue)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), context(cairo_create(surface))
    {
        cairo_set_source_rgb(context, red, green, blue);
        cairo_paint(context);
    }
    ~Target()
    {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    // Cairo may hold back drawing, hence the flush before the memory is read. Coordinates are
    // device pixels, which matters for targets with a device scale.
    uint32_t At(int x, int y)
    {
        cairo_surface_flush(surface);
        auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<uint32_t*>(row)[x];
    }

    // Must be declared before the context: members are initialised in this order, and the context
    // is created from the surface.
    cairo_surface_t* surface;
    cairo_t* context;
};

// An object that hands out the context of a draw in progress, as native surfaces do.
class DrawingUbo : public kivUbo
{
public:
    // The context is borrowed and may be null, which stands for an object with no draw in
    // progress.
    explicit DrawingUbo(cairo_t* context) : context(context) {}
    void* AcquireNativeGraphicDeviceContextRef() override { return context; }
    cairo_t* context;
};
}

TEST(kivBitmap, PaintsThroughItsPlaneOntoCairo)
{
    kivBitmap bitmap;
    const kivColor opaque(255, 0, 0, 255), clear(0, 255, 0, 0);
    Row(bitmap, {opaque, clear, {0, 0, 255, 128}}, true);
    Target white(6, 2, 1, 1, 1);
    const kivRect to(0, 0, 6, 2);
    bitmap.PaintInto(white.context, nullptr, &to); // doubled: nearest pixels
    EXPECT_EQ(white.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(white.At(1, 1), 0xFFFF0000u);
    EXPECT_EQ(white.At(2, 0), 0xFFFFFFFFu);
    // Alpha 128 over white keeps 127 parts of it, so red and green are 0x7F while blue stays full.
    EXPECT_EQ(white.At(5, 1), 0xFF7F7FFFu);
    // A change shows in the next paint.
    bitmap.SetPixel(1, 0, &opaque);
    DrawingUbo ubo(white.context);
    bitmap.CopyInto(&ubo, nullptr, &to);
    EXPECT_EQ(white.At(3, 0), 0xFFFF0000u);
    // Without plane the image is opaque, whatever its alpha bytes say.
    kivBitmap plain;
    Row(plain, {clear}, false);
    plain.PaintInto(white.context, nullptr, nullptr);
    EXPECT_EQ(white.At(0, 0), 0xFF00FF00u);
    // Neither a null context nor a null object may be drawn on; both calls have to return quietly.
    DrawingUbo outside(nullptr);
    plain.CopyInto(&outside, nullptr, nullptr);
    plain.CopyInto(nullptr, nullptr, nullptr);
}

namespace
{
// The target's pixels under the bitmap's area at the origin.
std::vector<uint32_t> PixelsUnder(Target& target, const kivBitmap& bitmap)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < bitmap.GetSize().v; ++y)
        for (int x = 0; x < bitmap.GetSize().h; ++x)
            pixels.push_back(target.At(x, y));
    return pixels;
}

// Every pixel of the bitmap painted at the origin of a white image.
std::vector<uint32_t> PaintedOnImage(kivBitmap& bitmap)
{
    Target white(bitmap.GetSize().h, bitmap.GetSize().v, 1, 1, 1);
    bitmap.PaintInto(white.context, nullptr, nullptr);
    return PixelsUnder(white, bitmap);
}

// The same through a target that, as a display's, is not an image: a recording, played
// back onto a white image.
std::vector<uint32_t> PaintedOnDisplay(kivBitmap& bitmap)
{
    // Without extents the recording is unbounded, so it cuts off nothing of the bitmap.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* context = cairo_create(recording);
    bitmap.PaintInto(context, nullptr, nullptr);
    cairo_destroy(context);
    // Same size and background as in PaintedOnImage, so the two results can be compared directly.
    Target white(bitmap.GetSize().h, bitmap.GetSize().v, 1, 1, 1);
    cairo_set_source_surface(white.context, recording, 0, 0);
    cairo_paint(white.context);
    cairo_surface_destroy(recording);
    return PixelsUnder(white, bitmap);
}
}

// A bitmap painted unchanged is painted from a copy kept on the display's side: after
// every kind of change, of a part or of the whole, each paint shows the bitmap as it is.
TEST(kivBitmap, PaintsOnADisplayWhatItPaintsOnAnImageAfterEachChange)
{
    kivBitmap bitmap, patch;
    Paper(bitmap, 8, 4, true);
    Paper(patch, 2, 2);
    patch.DrawFill(kivColor(0, 0, 255, 255), nullptr);
    const kivRect left(2, 1, 4, 3), corner(5, 0, 7, 2), bottom(0, 2, 8, 4);
    // The changes build on one another: each meets a bitmap already painted several times, when a
    // kept copy could be out of date. The last one also takes the plane away.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"none", [] {}},
        {"a filled part", [&] { bitmap.DrawFill(kivColor(0, 200, 0, 255), &left); }},
        {"one pixel", [&] { bitmap.SetPixel(7, 3, &kInk); }},
        {"a copy onto a part", [&] { bitmap.CopyArea(&patch, nullptr, &corner); }},
        {"a translucent part", [&] { bitmap.DrawFill(kivColor(10, 20, 30, 128), &bottom); }},
        {"the whole re-created", [&] { Paper(bitmap, 8, 4, false); }},
    };
    for (const auto& [change, apply] : changes)
    {
        apply();
        // The first paint follows the change and the next two find the bitmap unchanged, so both a
        // refreshed and a reused copy are compared.
        for (int paint = 1; paint <= 3; ++paint)
            EXPECT_EQ(PaintedOnDisplay(bitmap), PaintedOnImage(bitmap)) << "after " << change << ", paint " << paint;
    }
}

TEST(kivBitmap, BlendModeLaysTheColourByBrightness)
{
    kivBitmap mask;
    // White (its plane transparent: not used in this mode), black, grey.
    Row(mask, {{255, 255, 255, 0}, {0, 0, 0, 255}, {102, 102, 102, 255}}, true);
    Target blue(3, 1, 0, 0, 1);
    DrawingUbo ubo(blue.context);
    const kivColor red(255, 0, 0, 255);
    // This mode must leave the target alone. Pixels 1 and 2 of the mask are opaque here, yet the
    // checks after the blend still expect blue beneath them.
    mask.CopyInto(&ubo, nullptr, nullptr, kivCode("copy"), red);
    EXPECT_EQ(blue.At(0, 0), 0xFF0000FFu);
    mask.CopyInto(&ubo, nullptr, nullptr, kivCode("blen"), red);
    EXPECT_EQ(blue.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(blue.At(1, 0), 0xFF0000FFu);
    // 102 / 255 is 0.4, giving red 0.4 * 255 = 0x66 and blue 0.6 * 255 = 0x99.
    EXPECT_EQ(blue.At(2, 0), 0xFF660099u); // 40% red over blue
}

TEST(kivBitmap, TextLandsInsideItsBoxAsAligned)
{
    struct Case
    {
        // The flags choose the alignment in the box from column 10 to 90: 0 is left, 1 centred and
        // 2 right. The two pixels of tolerance below allow for the space a font leaves beside its
        // letters.
        unsigned long flags;
        long expectLeft, expectRight; // -1: not checked
    } cases[] = {{0, 10, -1}, {1, -1, -1}, {2, -1, 90}};
    long centreLeft = 0, centreRight = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        kivBitmap bitmap;
        Paper(bitmap, 100, 30);
        bitmap.DrawNativeText("Hello", 14, "Sans", kivRect(10, 0, 90, 30), kInk, c.flags);
        // The bounds start inside out, so the first coloured pixel sets all four. If nothing was
        // drawn, right stays at -1 and the check after the loop fails.
        long left = 100, right = -1, top = 30, bottom = -1;
        for (long y = 0; y < 30; ++y)
            for (long x = 0; x < 100; ++x)
                if (Text(ColourAt(bitmap, x, y)) != Text(kPaper))
                {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "nothing drawn";
        EXPECT_LE(bottom, 15); // above the baseline at top + size, bar descenders
        EXPECT_GE(top, 1);
        if (c.expectLeft >= 0)
        {
            EXPECT_NEAR(left, c.expectLeft, 2);
        }
        if (c.expectRight >= 0)
        {
            EXPECT_NEAR(right, c.expectRight, 2);
        }
        if (c.flags == 1)
            centreLeft = left, centreRight = right;
    }
    // Centred text has about the same gap on both sides: left - 10 against 90 - right.
    EXPECT_NEAR(centreLeft - 10, 90 - centreRight, 3);
    kivBitmap bitmap;
    Paper(bitmap, 20, 20);
    // A lone 0xE9 is not valid UTF-8, so the text has to be converted before Cairo can draw it.
    // The font name may be null.
    bitmap.DrawNativeText("\xE9t\xE9", 12, nullptr, 2, 15, kInk, 0); // Latin-1 bytes
    bitmap.DrawNativeText(nullptr, 12, nullptr, 2, 15, kInk, 0);
    EXPECT_NE(Text(ColourAt(bitmap, 0, 0)), Text(kInk));
    bool drawn = false;
    for (long y = 0; y < 20; ++y)
        for (long x = 0; x < 20; ++x)
            drawn = drawn || Text(ColourAt(bitmap, x, y)) != Text(kPaper);
    EXPECT_TRUE(drawn);
}

namespace
{
// A bitmap of the size whose pixel (x, y) has a colour of its own, and its fine rendition
// likewise: a fine pixel never equals the bitmap's pixel it stands for.
void Pattern(kivBitmap& bitmap, long width, long height, uint8_t blue)
{
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, false));
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
        {
            // Widths and heights up to 26 keep 10 * x and 10 * y within a byte, so no two pixels
            // share a colour. The blue value tells two patterns apart.
            const kivColor colour(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), blue, 255);
            bitmap.SetPixel(x, y, &colour);
        }
}

void WithFine(kivBitmap& bitmap, long width, long height)
{
    Pattern(bitmap, width, height, 0);
    auto* fine = new kivBitmap;
    Pattern(*fine, 2 * width, 2 * height, 200);
    // The tests do not delete a rendition they have handed over, whether it was taken or refused:
    // it belongs to the bitmap from this call on.
    ASSERT_TRUE(bitmap.SetFineRendition(fine));
}

// The fine rendition shows what the bitmap shows, each pixel as a 2 x 2 block.
std::string FineMismatch(kivBitmap& bitmap)
{
    // Returns an empty text when both pictures agree, otherwise the first fine pixel that differs,
    // so that a failed comparison names the place.
    kivBitmap* fine = bitmap.GetFineRendition();
    if (!fine)
        return "no fine rendition";
    for (long y = 0; y < fine->GetSize().v; ++y)
        for (long x = 0; x < fine->GetSize().h; ++x)
            if (Raw(*fine, x, y) != Raw(bitmap, x / 2, y / 2))
                return "fine pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}
}

TEST(kivBitmapFine, APaintTakesTheRenditionThatTheTargetsDevicePixelsNeed)
{
    kivBitmap bitmap;
    WithFine(bitmap, 3, 2);
    kivBitmap* fine = bitmap.GetFineRendition();
    for (double scale : {1.0, 2.0})
    {
        SCOPED_TRACE(scale);
        Target target(12, 8, 1, 1, 1);
        cairo_surface_set_device_scale(target.surface, scale, scale);
        // Starts at source column 1, so a paint that forgets to double the source rectangle for
        // the rendition shows the wrong columns.
        const kivRect from(1, 0, 3, 2), to(0, 0, 2, 2);
        bitmap.PaintInto(target.context, &from, &to);
        // Device pixel (x, y) lies on logical pixel (x / scale, y / scale) of the target.
        for (int y = 0; y < static_cast<int>(2 * scale); ++y)
            for (int x = 0; x < static_cast<int>(2 * scale); ++x)
            {
                // At scale 2 the 2 x 2 area covers 4 x 4 device pixels, one for each fine pixel.
                // Source column 1 begins at fine column 2, so device pixel (3, 0) shows fine pixel
                // (5, 0).
                const uint32_t expected =
                    scale < 2 ? Raw(bitmap, 1 + x, y)
                              : Raw(*fine, 2 + static_cast<long>(x * 2 / scale), static_cast<long>(y * 2 / scale));
                ASSERT_EQ(target.At(x, y), expected) << x << "," << y;
            }
    }
}

TEST(kivBitmapFine, OnlyARenditionOfTwiceTheSizeIsTaken)
{
    kivBitmap bitmap;
    Pattern(bitmap, 3, 2, 0);
    struct Case
    {
        // For a 3 x 2 bitmap only 6 x 4 fits; 6 x 5 shows that the height is checked as well as
        // the width.
        long width, height;
        bool taken;
    } cases[] = {{6, 4, true}, {6, 5, false}, {3, 2, false}, {12, 8, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto* fine = new kivBitmap;
        Pattern(*fine, c.width, c.height, 200);
        EXPECT_EQ(bitmap.SetFineRendition(fine), c.taken);
        EXPECT_EQ(bitmap.GetFineRendition() == fine, c.taken);
        bitmap.Destroy();
        EXPECT_EQ(bitmap.GetFineRendition(), nullptr); // gone with the image
        // Destroy left no image, and the next size needs a 3 x 2 bitmap to be measured against.
        Pattern(bitmap, 3, 2, 0);
    }
    EXPECT_FALSE(bitmap.SetFineRendition(nullptr));
    kivBitmap empty;
    // Both are empty, so the sizes would agree, but a bitmap without an image takes no rendition.
    EXPECT_FALSE(empty.SetFineRendition(new kivBitmap));
}

// Drawings the bitmap mirrors onto its fine rendition leave it showing the same picture;
// any other change drops it, so what a window shows never differs from the bitmap.
TEST(kivBitmapFine, DrawingsKeepTheRenditionInStepOrDropIt)
{
    // Static, so that the lambdas below can use them without a capture; a capturing lambda would
    // not convert to the function pointer in the table.
    static const kivRect kFillArea(1, 1, 4, 3), kFrameArea(0, 0, 5, 4), kCopyTo(2, 1, 4, 3), kSelfFrom(0, 0, 2, 2),
        kSelfTo(1, 1, 3, 3), kBlendTo(1, 0, 3, 2);
    // Has no fine rendition, so copies from it put its own pixels, doubled, on the rendition.
    kivBitmap plain;
    Pattern(plain, 2, 2, 90);
    struct Case
    {
        const char* name;
        void (*draw)(kivBitmap&, kivBitmap& plain);
        bool kept;
    } cases[] = {
        {"fill", [](kivBitmap& b, kivBitmap&) { b.DrawFill(kInk, &kFillArea); }, true},
        {"fill all", [](kivBitmap& b, kivBitmap&) { b.FillBlackAlphaOpaque(); }, true},
        {"clipped fill", [](kivBitmap& b, kivBitmap&) { b.DrawFill(kInk, nullptr, kivRect(0, 0, 3, 2)); }, true},
        {"frame", [](kivBitmap& b, kivBitmap&) { b.DrawFrame(kInk, &kFrameArea, 1); }, true},
        {"across", [](kivBitmap& b, kivBitmap&) { b.DrawLine(0, 2, 4, 2, kInk, 1); }, true},
        {"down", [](kivBitmap& b, kivBitmap&) { b.DrawLine(3, 0, 3, 3, kivRect(0, 0, 5, 4), kInk, 2); }, true},
        {"copy", [](kivBitmap& b, kivBitmap& p) { b.CopyArea(&p, nullptr, &kCopyTo); }, true},
        {"onto itself", [](kivBitmap& b, kivBitmap&) { b.CopyArea(&b, &kSelfFrom, &kSelfTo); }, true},
        {"blend", [](kivBitmap& b, kivBitmap& p) { b.CopyBlendColorized(&p, nullptr, &kBlendTo, kInk); }, true},
        {"pixel", [](kivBitmap& b, kivBitmap&) { b.SetPixel(1, 1, &kInk); }, false},
        {"alpha", [](kivBitmap& b, kivBitmap&) { b.DrawAlpha(0.5f, nullptr); }, false},
        {"oval", [](kivBitmap& b, kivBitmap&) { b.DrawOvalFill(kInk, nullptr); }, false},
        {"text", [](kivBitmap& b, kivBitmap&) { b.DrawNativeText("A", 8, nullptr, 0, 4, kInk, 0); }, false},
        {"locked", [](kivBitmap& b, kivBitmap&) { b.Lock(nullptr, nullptr); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivBitmap bitmap;
        Pattern(bitmap, 5, 4, 0);
        auto* fine = new kivBitmap;
        ASSERT_TRUE(fine->CreateBitmap(10, 8, false));
        // The rendition starts in step with the bitmap, so any mismatch found later comes from the
        // drawing under test.
        fine->CopyArea(&bitmap, nullptr, &fine->GetRect()); // the same picture, pixels doubled
        ASSERT_TRUE(bitmap.SetFineRendition(fine));
        // Lock writes nothing here and still costs the bitmap its rendition, because the caller
        // could change pixels through the returned memory without the bitmap noticing.
        c.draw(bitmap, plain);
        if (c.kept)
            EXPECT_EQ(FineMismatch(bitmap), "");
        else
            EXPECT_EQ(bitmap.GetFineRendition(), nullptr);
    }
}

// A copy from a bitmap with a fine rendition takes that rendition's pixels, not its own
// doubled; from one without, its own pixels doubled.
TEST(kivBitmapFine, CopiesTakeTheSourcesFineRendition)
{
    kivBitmap source;
    WithFine(source, 2, 2);
    kivBitmap target;
    Paper(target, 4, 4);
    // The lambda hands over a finished rendition showing the same blank paper as the target.
    ASSERT_TRUE(target.SetFineRendition([] {
        auto* fine = new kivBitmap;
        fine->CreateBitmap(8, 8, false);
        fine->DrawFill(kPaper, nullptr);
        return fine;
    }()));
    const kivRect to(1, 2, 3, 4);
    target.CopyArea(&source, nullptr, &to);
    kivBitmap* fine = target.GetFineRendition();
    ASSERT_NE(fine, nullptr);
    // The target corner (1, 2) is (2, 4) on the rendition. The source's fine pixels have blue 200
    // and its own have 0, so doubled pixels would be caught here.
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 4; ++x)
            ASSERT_EQ(Raw(*fine, 2 + x, 4 + y), Raw(*source.GetFineRendition(), x, y)) << x << "," << y;
    EXPECT_EQ(Raw(*fine, 1, 4), Raw(target, 0, 2)); // beside the copy: the paper
}

// The composed surface is the image premultiplied by its alpha, pixel for pixel as the
// plain formula gives it, with and without a plane, also after the image changed.
TEST(kivBitmapComposed, EveryPixelIsTheImagePremultipliedByItsAlpha)
{
    for (bool withAlpha : {false, true})
    {
        SCOPED_TRACE(withAlpha ? "with a plane" : "without a plane");
        Noise noise;
        kivBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(37, 5, withAlpha));
        // The second round overwrites pixels already composed once, so a composed surface that was
        // not refreshed fails.
        for (int round = 0; round < 2; ++round)
        {
            for (long y = 0; y < 5; ++y)
                for (long x = 0; x < 37; ++x)
                {
                    const kivColor colour(noise.Byte(), noise.Byte(), noise.Byte(), noise.Alpha());
                    bitmap.SetPixel(x, y, &colour);
                }
            cairo_surface_t* composed = bitmap.GetComposedSurface();
            ASSERT_NE(composed, nullptr);
            cairo_surface_flush(composed);
            const unsigned char* base = cairo_image_surface_get_data(composed);
            const int stride = cairo_image_surface_get_stride(composed);
            for (long y = 0; y < 5; ++y)
                for (long x = 0; x < 37; ++x)
                {
                    const kivColor colour = ColourAt(bitmap, x, y);
                    // Without a plane the image counts as opaque, whatever alpha bytes SetPixel
                    // stored.
                    const uint32_t alpha = withAlpha ? colour.alpha : 255u;
                    // Adding 127 before dividing by 255 rounds to the nearest value: channel 200
                    // at alpha 128 gives (25600 + 127) / 255 = 100. At alpha 0 all channels become
                    // 0.
                    const auto premultiplied = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
                    const uint32_t expected = alpha << 24 | premultiplied(colour.red) << 16 |
                                              premultiplied(colour.green) << 8 | premultiplied(colour.blue);
                    const uint32_t got = reinterpret_cast<const uint32_t*>(base + y * stride)[x];
                    ASSERT_EQ(got, expected) << x << "," << y << " round " << round;
                }
        }
    }
}

namespace
{
// Gives an empty list when there is no composed surface, so callers have to check for that before
// comparing two results.
std::vector<uint32_t> ComposedPixels(kivBitmap& bitmap)
{
    cairo_surface_t* composed = bitmap.GetComposedSurface();
    std::vector<uint32_t> pixels;
    if (!composed)
        return pixels;
    cairo_surface_flush(composed);
    const unsigned char* base = cairo_image_surface_get_data(composed);
    const int stride = cairo_image_surface_get_stride(composed);
    for (long y = 0; y < bitmap.GetSize().v; ++y)
        for (long x = 0; x < bitmap.GetSize().h; ++x)
            pixels.push_back(reinterpret_cast<const uint32_t*>(base + y * stride)[x]);
    return pixels;
}
}

// The composed copy is rebuilt only where the image changed: after each kind of drawing
// on a bitmap composed before, it equals the copy of one composed for the first time.
TEST(kivBitmapComposed, AfterEachKindOfDrawingTheChangedPartIsComposedAgain)
{
    struct Case
    {
        const char* name;
        void (*draw)(kivBitmap&);
    } cases[] = {
        {"fill",
         [](kivBitmap& b) {
             kivRect r(3, 2, 9, 17);
             b.DrawFill(kInk, &r);
         }},
        {"pixel", [](kivBitmap& b) { b.SetPixel(31, 4, &kInk); }},
        {"line", [](kivBitmap& b) { b.DrawLine(2, 20, 30, 23, kInk, 2); }},
        {"text", [](kivBitmap& b) { b.DrawNativeText("Hi", 12, "Sans", kivRect(5, 5, 35, 25), kInk, 0); }},
        {"copy",
         [](kivBitmap& b) {
             kivBitmap source;
             Row(source, {{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 128}}, true);
             // Stretches the three source pixels into blocks of 4 x 4, so the changed part is the
             // target rectangle and not the size of the source.
             const kivRect to(20, 10, 32, 14);
             b.CopyArea(&source, nullptr, &to);
         }},
        {"colorized blend",
         [](kivBitmap& b) {
             kivBitmap source;
             Paper(source, 6, 6);
             const kivRect to(30, 22, 36, 28);
             b.CopyBlendColorized(&source, nullptr, &to, kivColor(0, 200, 0, 255));
         }},
        {"alpha",
         [](kivBitmap& b) {
             const kivRect r(10, 10, 14, 12);
             b.DrawAlpha(0.5f, &r);
         }},
    };
    for (bool withAlpha : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (withAlpha ? " with a plane" : " without a plane"));
            kivBitmap composedBefore, composedAfter;
            for (kivBitmap* bitmap : {&composedBefore, &composedAfter})
            {
                ASSERT_TRUE(bitmap->CreateBitmap(40, 30, withAlpha));
                // A new Noise for each bitmap restarts the sequence, so both begin with the same
                // pixels.
                Noise noise;
                noise.Fill(*bitmap);
            }
            // This call does the first composing, which the test depends on. It also rules out
            // that two empty lists are compared as equal at the end.
            ASSERT_FALSE(ComposedPixels(composedBefore).empty());
            // Both bitmaps get the same drawing, but only the first has an older composed copy. If
            // a drawing reports too small a changed area, stale pixels remain there and the lists
            // differ.
            c.draw(composedBefore);
            c.draw(composedAfter);
            EXPECT_EQ(ComposedPixels(composedBefore), ComposedPixels(composedAfter));
        }
}
