/*
 * Checks how Load turns encoded pictures into pixels and an alpha plane. The pictures are encoded
 * into strings in memory and reach Load wrapped in Bytes, alone or with a companion whose grey
 * becomes the alpha; the last test takes the same route through paths. Results are read back with
 * ColourAt and Raw, or from the plane's raster itself. A Load that returns false must leave the
 * bitmap with what it held before.
 */
#include "kivBitmap.h"

#include "kivPath.h"

#include "BitmapTestImages.h"
#include "TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bitmaptest;

namespace
{
// A 16 x 16 picture whose alpha runs along x (x * 17) and whose red runs along y;
// blue 128.
std::vector<Rgba> Gradient()
{
    std::vector<Rgba> pixels;
    // The counters are unsigned because red is shifted into the top byte: 15 * 16 = 240 there
    // would overflow a signed int. Pixel (15, 3) becomes 0x300080FF: red 48, green 0, blue 128,
    // alpha 255.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            pixels.push_back((y * 16) << 24 | 0x8000u | x * 17);
    return pixels;
}

// Reads the first byte of the pixel, which holds the same value as its other colour bytes. The
// bitmap must have a plane, so the test asserts HasAlpha first.
uint8_t PlaneByte(kivBitmap& bitmap, long x, long y)
{
    cairo_surface_t* plane = bitmap.GetNativeAlphaBitmapRef();
    return cairo_image_surface_get_data(plane)[y * cairo_image_surface_get_stride(plane) + x * 4];
}
}

TEST(kivBitmapLoading, ATransparentPictureGetsAPlaneOfItsInverseAlpha)
{
    const std::string png = Encode(16, 16, Gradient(), "png");
    Bytes image(png);
    kivBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(&image, nullptr));
    EXPECT_EQ(bitmap.GetSize().h, 16);
    EXPECT_EQ(bitmap.GetSize().v, 16);
    ASSERT_TRUE(bitmap.HasAlpha());
    for (long x = 0; x < 16; ++x)
    {
        SCOPED_TRACE(x);
        // The plane stores what is kept of the background, so x = 5 with alpha 85 has plane byte
        // 170, while ColourAt turns it back into 85.
        EXPECT_EQ(PlaneByte(bitmap, x, 3), 255 - x * 17);
        EXPECT_EQ(Text(ColourAt(bitmap, x, 3)), "48,0,128," + std::to_string(x * 17));
    }
    EXPECT_EQ(Raw(bitmap, 15, 1), 0xFF100080u);
}

TEST(kivBitmapLoading, TheCompanionsGreyBecomesTheAlpha)
{
    const std::string png = Solid(2, 1, 0x204060FF);
    struct Case
    {
        // Expected alphas are the companion's grey levels: 0x40 gives 64 and 0x80 gives 128, the
        // latter after 4 x 2 was scaled to 2 x 1. An unreadable companion does not fail the load.
        const char* name;
        std::string companion;
        int alphaLeft, alphaRight;
    } cases[] = {
        {"grey companion", Encode(2, 1, {0xFFFFFFFF, 0x404040FF}, "png", false), 255, 64},
        {"companion of another size is scaled", Solid(4, 2, 0x808080FF, "bmp"), 128, 128},
        {"damaged companion: the picture's own alpha", "\x89PNG\r\n\x1a\nbroken", 255, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes image(png);
        Bytes alpha(c.companion);
        kivBitmap bitmap;
        ASSERT_TRUE(bitmap.Load(&image, &alpha));
        EXPECT_EQ(ColourAt(bitmap, 0, 0).alpha, c.alphaLeft);
        EXPECT_EQ(ColourAt(bitmap, 1, 0).alpha, c.alphaRight);
        // Green still comes from the picture (0x40), so the companion touched the alpha alone.
        EXPECT_EQ(ColourAt(bitmap, 1, 0).green, 0x40);
    }
}

TEST(kivBitmapLoading, AnExistingImageKeepsItsSizeAndTakesThePictureScaled)
{
    kivBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 3, false));
    const std::string png = Solid(2, 2, 0x0A141EFF);
    Bytes image(png);
    ASSERT_TRUE(bitmap.Load(&image, nullptr));
    EXPECT_EQ(bitmap.GetSize().h, 4);
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(Text(ColourAt(bitmap, 3, 2)), "10,20,30,255");
}

TEST(kivBitmapLoading, DamagedImagesLeaveTheBitmapAsItWas)
{
    const std::string png = Solid(3, 3, 0x0A141EFF);
    // Half a PNG, a GIF cut off after its signature, bytes of no image format, and no bytes at
    // all.
    const std::string damaged[] = {png.substr(0, png.size() / 2), "GIF89a\x01", std::string(64, '\xFF'), ""};
    for (const std::string& bytes : damaged)
    {
        SCOPED_TRACE(bytes.size());
        Bytes image(bytes);
        kivBitmap empty;
        EXPECT_FALSE(empty.Load(&image, nullptr));
        EXPECT_FALSE(empty.HasImage());
        // A bitmap that already has pixels must keep them, translucent alpha included.
        kivBitmap drawn;
        ASSERT_TRUE(drawn.CreateBitmap(2, 2, true));
        const kivColor colour(1, 2, 3, 4);
        drawn.SetPixel(1, 1, &colour);
        EXPECT_FALSE(drawn.Load(&image, nullptr));
        EXPECT_EQ(Text(ColourAt(drawn, 1, 1)), "1,2,3,4");
    }
    kivBitmap bitmap;
    // The casts choose between the two overloads; a bare nullptr would be ambiguous.
    EXPECT_FALSE(bitmap.Load(static_cast<const kivFileDump*>(nullptr), nullptr));
    EXPECT_FALSE(bitmap.Load(static_cast<const kivPath*>(nullptr), nullptr));
}

TEST(kivBitmapLoading, FilesLoadWithOrWithoutCompanion)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "knob.png", Solid(2, 2, 0x102030FF));
    TempFolder::WriteFile(temp / "knob_alpha.png", Solid(2, 2, 0x333333FF));
    const kivPath image((temp / "knob.png").c_str());
    const kivPath alpha((temp / "knob_alpha.png").c_str());
    const kivPath missing((temp / "none.png").c_str());
    kivBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(&image, &alpha));
    EXPECT_EQ(ColourAt(bitmap, 1, 1).alpha, 0x33);
    kivBitmap alone;
    // A companion path without a file counts as no companion, whereas a missing picture makes Load
    // fail.
    ASSERT_TRUE(alone.Load(&image, &missing));
    EXPECT_EQ(ColourAt(alone, 1, 1).alpha, 255);
    kivBitmap none;
    EXPECT_FALSE(none.Load(&missing, nullptr));
    EXPECT_FALSE(none.HasImage());
}
