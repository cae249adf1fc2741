/*
 * Feeds the image decoder small pictures built in memory and checks format detection, the size
 * read from a PNG header, decoded pixels and refusals. The helpers damage valid images or write
 * headers that claim sizes their data does not have, so the limits are tried without large files.
 * Decode gives back either a picture, which the caller must release with g_object_unref, or null
 * with a reason in the error text; the tests hold it to exactly one of the two.
 */
#include "kivImageDecoder.h"

#include "kivText.h"

#include "BitmapTestImages.h"

#include <gtest/gtest.h>

#include <string>

using namespace bitmaptest;

namespace
{
// Works bit by bit without a table. Subtracting the low bit from 0 gives a mask of all ones or all
// zeros, so the polynomial is mixed in just when the bit shifted out was 1.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first, so the string must already reach at + 4. 5000 is
// 0x1388 and becomes 00 00 13 88.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size (its check word made right again).
std::string PngClaiming(uint32_t width, uint32_t height)
{
    std::string png = Solid(1, 1, 0x102030FF);
    // 8 signature bytes, then IHDR: length (4), "IHDR" (4), width, height, 5 bytes, CRC.
    PutBigEndian(png, 16, width);
    PutBigEndian(png, 20, height);
    // The check word covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It has to be computed after both sizes are in place, or the decoder could refuse
    // the image for a bad check word instead of its size.
    PutBigEndian(png, 29, Crc32(png.substr(12, 17)));
    return png;
}

// A GIF of a few bytes whose screen and only image claim a size.
std::string GifClaiming(uint16_t width, uint16_t height)
{
    std::string gif = "GIF89a";
    // GIF stores the low byte first: 1027 is 0x0403 and is appended as 03 04.
    auto littleEndian = [&](uint16_t value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>(value >> 8);
    };
    littleEndian(width);
    littleEndian(height);
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    gif += std::string("\x80\0\0\xFF\0\0\0\0\0", 9); // two colours
    gif += ',';
    littleEndian(0);
    littleEndian(0);
    littleEndian(width);
    littleEndian(height);
    gif += std::string("\0\x02\x02\x44\x01\0;", 7);
    return gif;
}

std::string Half(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

// Counts from 1 for the last byte, so fromEnd must lie between 1 and the size. The mask is not
// zero, so the byte is sure to change.
std::string WithByteFlipped(std::string bytes, size_t fromEnd)
{
    bytes[bytes.size() - fromEnd] = static_cast<char>(bytes[bytes.size() - fromEnd] ^ 0x5A);
    return bytes;
}
}

TEST(kivImageDecoder, KnowsFormatsByTheirFirstBytes)
{
    struct Case
    {
        std::string bytes;
        const char* format;
    } cases[] = {
        {Solid(1, 1, 0), "png"},
        {Solid(1, 1, 0, "jpeg"), "jpeg"},
        {Solid(1, 1, 0, "bmp"), "bmp"},
        {"GIF87a", "gif"},
        {RedGif(), "gif"},
        {"GIF88a", nullptr},
        {"\x89PNG", nullptr},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", nullptr},
        {std::string("\0\0\1\0", 4), nullptr}, // an icon file
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes.substr(0, 8));
        // The result may be null; EXPECT_STREQ takes two null pointers as equal and null as
        // different from any string.
        const char* format = kivImageDecoder::SniffFormat(c.bytes.data(), c.bytes.size());
        EXPECT_STREQ(format, c.format);
    }
    EXPECT_EQ(kivImageDecoder::SniffFormat(nullptr, 8), nullptr);
}

TEST(kivImageDecoder, TellsAPngsSizeFromItsHeader)
{
    const std::string png = Solid(3, 300, 0x102030FF); // a height over one byte
    // Width and height end at byte 16 + 4 + 4 = 24, so 24 bytes are enough and 23 lose the last
    // byte of the height. The signature alone does not do: the first chunk must be IHDR.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool told;
    } cases[] = {
        {"a PNG", png, true},
        {"only its header", png.substr(0, 24), true},
        {"cut inside the header", png.substr(0, 23), false},
        {"another chunk first", png.substr(0, 12) + "IDAT" + png.substr(16), false},
        {"a JPEG", Solid(8, 8, 0x4080C0FF, "jpeg"), false},
        {"no image", "not an image at all, but long enough", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        long width = -1, height = -1;
        EXPECT_EQ(kivImageDecoder::PngSize(c.bytes.data(), c.bytes.size(), width, height), c.told);
        if (c.told)
        {
            EXPECT_EQ(width, 3);
            EXPECT_EQ(height, 300);
        }
    }
    long width = 0, height = 0;
    EXPECT_FALSE(kivImageDecoder::PngSize(nullptr, 24, width, height));
}

TEST(kivImageDecoder, DecodesEachFormat)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int width, height;
        bool alpha;
        Rgba first;
        int tolerance;
    } cases[] = {
        {"PNG", Encode(2, 1, {0x11223344, 0xAABBCCDD}, "png"), 2, 1, true, 0x11223344, 0},
        {"BMP", Encode(2, 1, {0x112233FF, 0xAABBCCFF}, "bmp", false), 2, 1, false, 0x112233FF, 0},
        {"JPEG", Solid(8, 8, 0x4080C0FF, "jpeg"), 8, 8, false, 0x4080C0FF, 3},
        {"GIF", RedGif(), 1, 1, true, 0xFF0000FF, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with old text to show that a successful Decode clears it.
        kivText error("stale");
        GdkPixbuf* picture = kivImageDecoder::Decode(c.bytes.data(), c.bytes.size(), error);
        ASSERT_NE(picture, nullptr) << error.c_text();
        EXPECT_TRUE(error.IsEmpty());
        EXPECT_EQ(gdk_pixbuf_get_width(picture), c.width);
        EXPECT_EQ(gdk_pixbuf_get_height(picture), c.height);
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(picture), c.alpha);
        const guchar* p = gdk_pixbuf_read_pixels(picture);
        // Compares the first pixel channel by channel, red from the top byte: 0x4080C0FF gives 64,
        // 128 and 192. Pictures without alpha have three bytes per pixel, so a fourth step would
        // read the next pixel. JPEG is lossy and gets a tolerance of 3.
        for (int channel = 0; channel < (c.alpha ? 4 : 3); ++channel)
            EXPECT_NEAR(p[channel], static_cast<int>(c.first >> (24 - 8 * channel) & 0xFF), c.tolerance);
        g_object_unref(picture);
    }
}

TEST(kivImageDecoder, RefusesDamagedTruncatedAndOversizedImages)
{
    const std::string png = Encode(4, 4, std::vector<Rgba>(16, 0x336699FF), "png");
    const std::string jpeg = Solid(16, 16, 0x336699FF, "jpeg");
    const std::string bmp = Solid(4, 4, 0x336699FF, "bmp");
    std::string hugeBmp = bmp;
    hugeBmp[18] = hugeBmp[19] = hugeBmp[22] = hugeBmp[23] = '\x7f'; // width, height (little-endian)
    // Byte 13 is the top byte of the little-endian offset at bytes 10 to 13, so 0x7F puts it above
    // two billion.
    std::string farPixels = bmp;
    farPixels[13] = '\x7f'; // the pixels' offset, far past the data
    std::string oddHeader = bmp;
    oddHeader[14] = '\x29'; // a header size no BMP has
    // The size cases each aim at one limit: 20000 x 1 has few pixels and fails on its width, 1 x
    // 4097 on its height, while 2049 x 2048 fails on its 4196352 pixels. The flipped byte, 20 from
    // the end, lies before the 12 bytes of the closing IEND chunk.
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "no image data"},
        {"text", "hello, world", "not a PNG, JPEG, GIF or BMP image"},
        {"PNG signature alone", png.substr(0, 8), "png image"},
        {"truncated PNG", Half(png), "png image"},
        {"PNG with a damaged chunk", WithByteFlipped(png, 20), "png image"},
        {"PNG wider than allowed", PngClaiming(20000, 1), "png image: too large"},
        {"PNG with too many pixels", PngClaiming(5000, 5000), "png image: too large"},
        {"PNG of no pixels", PngClaiming(0, 0), "png image"},
        {"truncated JPEG", Half(jpeg), "jpeg image"},
        {"JPEG start alone", "\xFF\xD8\xFF", "jpeg image"},
        {"GIF header alone", "GIF89a", "gif image"},
        {"truncated GIF", RedGif().substr(0, 20), "gif image"},
        {"GIF of 1027 x 14594 pixels", GifClaiming(1027, 14594), "gif image: too large"},
        {"GIF just over the pixels allowed", GifClaiming(2049, 2048), "gif image: too large"},
        {"GIF higher than allowed", GifClaiming(1, 4097), "gif image: too large"},
        {"truncated BMP", Half(bmp), "bmp image"},
        {"BMP claiming a huge size", hugeBmp, "bmp image"},
        {"BMP pixels beyond the data", farPixels, "bmp image: damaged or truncated"},
        {"BMP of an unknown header", oddHeader, "bmp image: damaged or truncated"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivText error;
        GdkPixbuf* picture = kivImageDecoder::Decode(c.bytes.data(), c.bytes.size(), error);
        EXPECT_EQ(picture, nullptr);
        // EXPECT_EQ does not stop the test, so a picture returned by mistake is still released.
        if (picture)
            g_object_unref(picture);
        EXPECT_NE(std::string(error.c_text()).find(c.says), std::string::npos) << error.c_text();
    }
}

// Cut anywhere, an image is either refused or, when the cut only lost its trailer, whole:
// never a partly decoded picture.
TEST(kivImageDecoder, ACutImageIsRefusedOrWhole)
{
    const std::string images[] = {Encode(4, 4, std::vector<Rgba>(16, 0x336699FF), "png"),
                                  Solid(16, 16, 0x336699FF, "jpeg"), Solid(4, 4, 0x336699FF, "bmp"), RedGif()};
    for (const std::string& full : images)
    {
        kivText error;
        GdkPixbuf* whole = kivImageDecoder::Decode(full.data(), full.size(), error);
        ASSERT_NE(whole, nullptr);
        const size_t wholeBytes = static_cast<size_t>(gdk_pixbuf_get_byte_length(whole));
        for (size_t length = 0; length < full.size(); ++length)
        {
            // Characters 1 to 3 name the format well enough for a trace: a PNG starts with one
            // byte and then "PNG".
            SCOPED_TRACE(full.substr(1, 3) + " cut at " + std::to_string(length));
            GdkPixbuf* cut = kivImageDecoder::Decode(full.data(), length, error);
            if (!cut)
            {
                EXPECT_FALSE(error.IsEmpty());
                continue;
            }
            // Must stop here on a mismatch, because the comparison below reads wholeBytes bytes
            // from both pictures and would run past the end of a smaller one.
            ASSERT_EQ(static_cast<size_t>(gdk_pixbuf_get_byte_length(cut)), wholeBytes);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(gdk_pixbuf_read_pixels(cut)), wholeBytes),
                      std::string(reinterpret_cast<const char*>(gdk_pixbuf_read_pixels(whole)), wholeBytes));
            g_object_unref(cut);
        }
        g_object_unref(whole);
    }
}
