// Image formats told apart by their first bytes:
//
//   format  offset  bytes
//   PNG     0       89 50 4E 47 0D 0A 1A 0A   ("\x89PNG\r\n\x1a\n")
//   JPEG    0       FF D8 FF                  (start of image, then a marker)
//   GIF     0       "GIF87a" or "GIF89a"
//   BMP     0       "BM"
//
// Anything else is refused without reaching a decoder, so none of gdk-pixbuf's other
// loaders (icons, TIFF, vector images) ever sees outside bytes.
#include "kivImageDecoder.h"

#include "kivText.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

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

bool SizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kivImageDecoder::kMaxSide && height <= kivImageDecoder::kMaxSide &&
           static_cast<long>(width) * height <= kivImageDecoder::kMaxPixels;
}

// Called by the loader once it knows the size, before it allocates the pixels. A size of
// 0 x 0 makes the loaders stop with an error; refused is checked afterwards in any case.
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer refused)
{
    if (SizeAllowed(width, height))
        return;
    *static_cast<bool*>(refused) = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

bool UsablePicture(GdkPixbuf* picture)
{
    const int channels = gdk_pixbuf_get_n_channels(picture);
    return gdk_pixbuf_get_colorspace(picture) == GDK_COLORSPACE_RGB &&
           gdk_pixbuf_get_bits_per_sample(picture) == 8 && (channels == 3 || channels == 4) &&
           gdk_pixbuf_get_has_alpha(picture) == (channels == 4) &&
           SizeAllowed(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
}

void SetError(kivText& error, const char* format, const char* why)
{
    error.SetStdFormat("%s image: %s", format, why);
}

// Feeds the bytes through the loader; the loader is always closed, as gdk-pixbuf wants.
GdkPixbuf* RunLoader(GdkPixbufLoader* loader, const void* bytes, size_t length, const char* format,
                     kivText& error)
{
    bool refused = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &refused);
    GError* failure = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), length, &failure);
    const bool closed = gdk_pixbuf_loader_close(loader, written ? &failure : nullptr);
    GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
    const char* why = nullptr;
    if (refused)
        why = "too large";
    else if (failure)
        why = failure->message;
    else if (!written || !closed || !picture)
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

GdkPixbuf* kivImageDecoder::Decode(const void* bytes, size_t length, kivText& error)
{
    error.SetEmpty();
    const char* format = SniffFormat(bytes, length);
    if (!format)
    {
        error.Set(length ? "not a PNG, JPEG, GIF or BMP image" : "no image data");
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
