/*
 * Writes a bitmap's colours to disk as a JPEG. Save copies the raster into a GdkPixbuf, has that
 * encoded into a temporary file and renames the file over the destination. The helpers hand back a
 * null picture or a reason, which Save prints.
 */
#include "Services/ExtendedBitmap.h"

#include "kivPath.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr const char* kJpegQuality = "90";

// The image's colour as an RGB picture; null without image. Pixels of the raster are
// 0xAARRGGBB words, colour not premultiplied.
GdkPixbuf* RgbPicture(kivBitmap& bitmap)
{
    unsigned char* base = nullptr;
    unsigned long rowBytes = 0;
    if (!bitmap.Lock(&base, &rowBytes))
        return nullptr;
    const kivPoint& size = bitmap.GetSize();
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, size.h, size.v);
    if (picture)
    {
        guchar* pixels = gdk_pixbuf_get_pixels(picture);
        // Rows of either raster may be padded, so each row is located by its own stride and not by
        // where the previous one ended.
        const int stride = gdk_pixbuf_get_rowstride(picture);
        for (int y = 0; y < size.v; ++y)
        {
            const unsigned char* from = base + static_cast<size_t>(y) * rowBytes;
            guchar* to = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
            for (int x = 0; x < size.h; ++x, from += 4, to += 3)
            {
                uint32_t word;
                // Reading a whole word makes the shifts independent of byte order: 0x80FF4020
                // gives red 0xFF, green 0x40 and blue 0x20, and the alpha 0x80 is dropped.
                std::memcpy(&word, from, sizeof word);
                to[0] = static_cast<guchar>(word >> 16);
                to[1] = static_cast<guchar>(word >> 8);
                to[2] = static_cast<guchar>(word);
            }
        }
    }
    // Reached also when no picture could be allocated, so that each successful Lock is undone.
    bitmap.Unlock();
    return picture;
}

// Into a new file beside the destination, which then takes its place: the old file stays
// whole when writing fails.
bool WriteJpeg(GdkPixbuf* picture, const std::string& file, std::string& why)
{
    // mkstemp overwrites the six X characters in place. Staying in the destination's folder keeps
    // the rename within one filesystem, where it replaces the old file in one step.
    std::string written = file + ".XXXXXX";
    const int made = mkstemp(&written[0]);
    if (made < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    // Only the reserved name is needed; gdk-pixbuf opens the file again by that name.
    close(made);
    GError* error = nullptr;
    bool saved = gdk_pixbuf_save(picture, written.c_str(), "jpeg", &error, "quality", kJpegQuality, nullptr);
    if (!saved)
    {
        why = error ? error->message : "the JPEG writer failed";
        g_clear_error(&error);
    }
    else if (rename(written.c_str(), file.c_str()) != 0)
    {
        why = std::strerror(errno);
        saved = false;
    }
    // Covers a failed encoding and a failed rename alike, so no temporary file is left behind.
    if (!saved)
        unlink(written.c_str());
    return saved;
}
}

bool ExtendedBitmap::Save(const kivPath& path)
{
    const std::string file = path.SystemPath();
    GdkPixbuf* picture = RgbPicture(*this);
    std::string why = "no image";
    const bool saved = picture && WriteJpeg(picture, file, why);
    if (picture)
        g_object_unref(picture);
    if (!saved)
    {
        std::printf("cannot save '%s': %s\n", file.c_str(), why.c_str());
        return false;
    }
    std::printf("Image saved to: %s\n", file.c_str());
    return true;
}
}
