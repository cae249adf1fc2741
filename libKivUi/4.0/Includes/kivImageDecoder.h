#pragma once
#include <cstddef>

typedef struct _GdkPixbuf GdkPixbuf;
class kivText;

// Turns the bytes of an image file into a picture, or into a clear failure: images come
// from the resources and from the service, so any bytes must be safe to hand in. Only
// PNG, JPEG, GIF (its first frame) and BMP are decoded, recognised by their first bytes;
// a picture larger than kMaxSide on a side or kMaxPixels in all is refused before its
// pixels are allocated. The caps fit the pictures users send each other (shown scaled
// down) and the skin's images, and bound what a few bytes can make a decoder spend: 16
// MB of pixels at most. Main thread only (gdk-pixbuf).
class kivImageDecoder
{
public:
    static constexpr int kMaxSide = 4096;
    static constexpr long kMaxPixels = 2048L * 2048L;

    // The gdk-pixbuf loader name of the format the bytes start with ("png", "jpeg", "gif",
    // "bmp"), or null.
    static const char* SniffFormat(const void* bytes, size_t length);
    // The picture's size from the header of a PNG, without decoding it; false for other
    // bytes. Whether the rest decodes is only known once it is decoded.
    static bool PngSize(const void* bytes, size_t length, long& width, long& height);
    // A new 8-bit RGB or RGBA picture (the caller unrefs it), or null with error saying why.
    static GdkPixbuf* Decode(const void* bytes, size_t length, kivText& error);
};
