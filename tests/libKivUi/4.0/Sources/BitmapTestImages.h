#pragma once
// Small encoded images for the bitmap tests, made with gdk-pixbuf from pixel lists.
#include "kivBitmap.h"
#include "kivFileDump.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bitmaptest
{
// One pixel as 0xRRGGBBAA, easy to read in tables.
using Rgba = uint32_t;

inline GdkPixbuf* NewPicture(int width, int height, const std::vector<Rgba>& pixels, bool withAlpha)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, withAlpha, 8, width, height);
    const int channels = gdk_pixbuf_get_n_channels(picture);
    guchar* base = gdk_pixbuf_get_pixels(picture);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Rgba p = pixels[static_cast<size_t>(y * width + x)];
            guchar* to = base + y * gdk_pixbuf_get_rowstride(picture) + x * channels;
            to[0] = static_cast<guchar>(p >> 24);
            to[1] = static_cast<guchar>(p >> 16);
            to[2] = static_cast<guchar>(p >> 8);
            if (withAlpha)
                to[3] = static_cast<guchar>(p);
        }
    return picture;
}

// format: "png", "jpeg" or "bmp".
inline std::string Encode(int width, int height, const std::vector<Rgba>& pixels, const char* format,
                          bool withAlpha = true)
{
    GdkPixbuf* picture = NewPicture(width, height, pixels, withAlpha);
    gchar* buffer = nullptr;
    gsize length = 0;
    gdk_pixbuf_save_to_buffer(picture, &buffer, &length, format, nullptr, nullptr);
    g_object_unref(picture);
    std::string bytes(buffer ? buffer : "", buffer ? length : 0);
    g_free(buffer);
    return bytes;
}

// A picture of one colour.
inline std::string Solid(int width, int height, Rgba colour, const char* format = "png")
{
    return Encode(width, height, std::vector<Rgba>(static_cast<size_t>(width * height), colour), format);
}

// A 1 x 1 GIF89a of one red pixel (gdk-pixbuf cannot write GIF).
inline std::string RedGif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,  0,
                                          0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A dump that views the bytes (they must outlive it).
class Bytes : public kivFileDump
{
public:
    explicit Bytes(const std::string& held) { SetData(const_cast<char*>(held.data()), held.size(), false); }
};

inline uint32_t Raw(kivBitmap& bitmap, long x, long y)
{
    return static_cast<uint32_t>(bitmap.GetPixel(x, y, nullptr));
}

inline kivColor ColourAt(kivBitmap& bitmap, long x, long y)
{
    kivColor colour;
    bitmap.GetPixel(x, y, &colour);
    return colour;
}

inline std::string Text(const kivColor& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}
}
