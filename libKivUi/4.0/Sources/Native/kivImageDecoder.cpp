// Image formats told apart by their first bytes:
//
//   format  offset  bytes
//   PNG     0       89 50 4E 47 0D 0A 1A 0A   ("\x89PNG\r\n\x1a\n")
//   JPEG    0       FF D8 FF                  (start of image, then a marker)
//   GIF     0       "GIF87a" or "GIF89a"
//   BMP     0       "BM"
//
// A BMP's headers are checked before its decoder sees them, since it sizes its buffers
// from them (little-endian):
//
//   offset  size  field
//   10      4     offset of the pixels: at least 14 + header size, within the data
//   14      4     header size: 12, 40, 52, 56, 64, 108 or 124
//
// Anything else is refused without reaching a decoder, so none of gdk-pixbuf's other
// loaders (icons, TIFF, vector images) ever sees outside bytes. Some loaders hand out a
// partly decoded picture without error when the data stops early (BMP fills the rest
// with whatever memory held): a picture counts only when every row was decoded. The JPEG
// decoder makes up the rows of a cut file in grey, so a JPEG must also end with its end
// of image marker FF D9 (zero bytes after it allowed): inside the coded data an FF byte
// is always followed by 00, so FF D9 at the end means the data ran to its end.
#include "kivImageDecoder.h"

#include "kivText.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
struct Signature
{
    const char* loader;
    const char* magic;
    size_t length;
};

const Signature kSignatures[] = {
    {"png", "\x89PNG\r\n\x1a\n", 8},
    {"jpeg", "\xFF\xD8\xFF", 3},
    {"gif", "GIF87a", 6},
    {"gif", "GIF89a", 6},
    {"bmp", "BM", 2},
};

bool EndsWithEndOfImage(const void* bytes, size_t length)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    while (length > 0 && data[length - 1] == 0)
        --length;
    return length >= 4 && data[length - 2] == 0xFF && data[length - 1] == 0xD9;
}

uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool PlausibleBmpHeaders(const void* bytes, size_t length)
{
    static const uint32_t kHeaderSizes[] = {12, 40, 52, 56, 64, 108, 124};
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (length < 26)
        return false;
    const uint32_t headerSize = LittleEndian32(data + 14);
    const uint32_t pixelsAt = LittleEndian32(data + 10);
    return std::find(std::begin(kHeaderSizes), std::end(kHeaderSizes), headerSize) != std::end(kHeaderSizes) &&
           pixelsAt >= 14 + headerSize && pixelsAt <= length;
}

// What must hold before the format's decoder may see the bytes.
bool FitForDecoder(const char* format, const void* bytes, size_t length)
{
    if (std::strcmp(format, "jpeg") == 0)
        return EndsWithEndOfImage(bytes, length);
    if (std::strcmp(format, "bmp") == 0)
        return PlausibleBmpHeaders(bytes, length);
    return true;
}

bool SizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kivImageDecoder::kMaxSide && height <= kivImageDecoder::kMaxSide &&
           static_cast<long>(width) * height <= kivImageDecoder::kMaxPixels;
}

// What the loader's signals tell about one decoding.
struct Progress
{
    bool refused = false;
    // One flag per row of the picture, set as the loader fills the row in.
    std::vector<bool> rowsDone;
};

// Called by the loader once it knows the size, before it allocates the pixels. A size of
// 0 x 0 makes the loaders stop with an error; refused is checked afterwards in any case.
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer progress)
{
    if (SizeAllowed(width, height))
        return;
    static_cast<Progress*>(progress)->refused = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

void OnAreaPrepared(GdkPixbufLoader* loader, gpointer progress)
{
    GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
    static_cast<Progress*>(progress)->rowsDone.assign(picture ? gdk_pixbuf_get_height(picture) : 0, false);
}

void OnAreaUpdated(GdkPixbufLoader*, int, int y, int, int height, gpointer progress)
{
    std::vector<bool>& rows = static_cast<Progress*>(progress)->rowsDone;
    for (long row = std::max(0, y); row < static_cast<long>(y) + height && row < static_cast<long>(rows.size()); ++row)
        rows[static_cast<size_t>(row)] = true;
}

bool AllRowsDone(const Progress& progress)
{
    return std::find(progress.rowsDone.begin(), progress.rowsDone.end(), false) == progress.rowsDone.end();
}

bool UsablePicture(GdkPixbuf* picture)
{
    const int channels = gdk_pixbuf_get_n_channels(picture);
    return gdk_pixbuf_get_colorspace(picture) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(picture) == 8 &&
           (channels == 3 || channels == 4) && gdk_pixbuf_get_has_alpha(picture) == (channels == 4) &&
           SizeAllowed(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
}

void SetError(kivText& error, const char* format, const char* why)
{
    error.SetStdFormat("%s image: %s", format, why);
}

// Feeds the bytes through the loader; the loader is always closed, as gdk-pixbuf wants.
GdkPixbuf* RunLoader(GdkPixbufLoader* loader, const void* bytes, size_t length, const char* format, kivText& error)
{
    Progress progress;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &progress);
    g_signal_connect(loader, "area-prepared", G_CALLBACK(OnAreaPrepared), &progress);
    g_signal_connect(loader, "area-updated", G_CALLBACK(OnAreaUpdated), &progress);
    GError* failure = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), length, &failure);
    const bool closed = gdk_pixbuf_loader_close(loader, written ? &failure : nullptr);
    GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
    const char* why = nullptr;
    if (progress.refused)
        why = "too large";
    else if (failure)
        why = failure->message;
    else if (!written || !closed || !picture || !AllRowsDone(progress))
        why = "damaged or truncated";
    else if (!UsablePicture(picture))
        why = "unsupported pixel layout";
    if (why)
        SetError(error, format, why);
    GdkPixbuf* result = why ? nullptr : GDK_PIXBUF(g_object_ref(picture));
    if (failure)
        g_error_free(failure);
    return result;
}
}

const char* kivImageDecoder::SniffFormat(const void* bytes, size_t length)
{
    if (!bytes)
        return nullptr;
    for (const Signature& signature : kSignatures)
        if (length >= signature.length && std::memcmp(bytes, signature.magic, signature.length) == 0)
            return signature.loader;
    return nullptr;
}

bool kivImageDecoder::PngSize(const void* bytes, size_t length, long& width, long& height)
{
    // The signature, then the IHDR chunk: its length (13) and type, width and height
    // (big-endian, 4 bytes each).
    const char* format = SniffFormat(bytes, length);
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (!format || std::strcmp(format, "png") != 0 || length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const auto bigEndian32 = [](const unsigned char* p) {
        return static_cast<long>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                 static_cast<uint32_t>(p[2]) << 8 | p[3]);
    };
    width = bigEndian32(data + 16);
    height = bigEndian32(data + 20);
    return true;
}

GdkPixbuf* kivImageDecoder::Decode(const void* bytes, size_t length, kivText& error)
{
    error.SetEmpty();
    const char* format = SniffFormat(bytes, length);
    if (!format)
    {
        error.Set(length ? "not a PNG, JPEG, GIF or BMP image" : "no image data");
        return nullptr;
    }
    if (!FitForDecoder(format, bytes, length))
    {
        SetError(error, format, "damaged or truncated");
        return nullptr;
    }
    GError* failure = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &failure);
    if (!loader)
    {
        SetError(error, format, failure ? failure->message : "no decoder");
        if (failure)
            g_error_free(failure);
        return nullptr;
    }
    GdkPixbuf* picture = RunLoader(loader, bytes, length, format, error);
    g_object_unref(loader);
    return picture;
}
