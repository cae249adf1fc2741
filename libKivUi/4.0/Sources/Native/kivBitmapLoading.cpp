// Loading kivBitmap's image and plane from encoded images (kivImageDecoder). A picture
// and its companion are decoded whole before the bitmap changes, so a damaged image
// leaves the bitmap as it was.
#include "kivBitmap.h"

#include "kivFileDump.h"
#include "kivImageDecoder.h"
#include "kivPath.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>

namespace
{
// Holds one reference to a picture.
class PictureRef
{
public:
    // Takes over the caller's reference without adding one. Null is accepted and stands for no
    // picture, so results of Decode and FittedTo can be wrapped before they are tested.
    explicit PictureRef(GdkPixbuf* held) : held(held) {}
    // A copy would hold the same pointer and release the one reference twice.
    PictureRef(const PictureRef&) = delete;
    PictureRef& operator=(const PictureRef&) = delete;
    ~PictureRef()
    {
        if (held)
            g_object_unref(held);
    }
    GdkPixbuf* get() const { return held; }

private:
    GdkPixbuf* held;
};

// Returns a new reference that the caller must release, or null after printing the decoder's
// reason together with the origin.
GdkPixbuf* Decode(const kivFileDump* dump, const kivText& origin)
{
    kivText why;
    GdkPixbuf* picture = kivImageDecoder::Decode(dump->GetData(), dump->GetLength(), why);
    if (!picture)
        std::printf("cannot load %s: %s\n", origin.c_text(), why.c_text());
    return picture;
}

// A new reference to the picture at the given size: itself, or a scaled copy.
GdkPixbuf* FittedTo(GdkPixbuf* picture, const kivPoint& size)
{
    // Both ways out give the caller one reference of its own, so the result is released alike
    // whether or not it was scaled. Scaling gives null when memory runs out, which callers test
    // for.
    if (gdk_pixbuf_get_width(picture) == size.h && gdk_pixbuf_get_height(picture) == size.v)
        return GDK_PIXBUF(g_object_ref(picture));
    return gdk_pixbuf_scale_simple(picture, size.h, size.v, GDK_INTERP_BILINEAR);
}

// The picture's pixels as 0xAARRGGBB into a raster of its size; XOR-ed with flip.
void WritePicture(GdkPixbuf* picture, cairo_surface_t* raster, uint32_t flip)
{
    // The loops are bounded by the picture alone, so the raster must be at least as large; callers
    // pass a picture that went through FittedTo first.
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    unsigned char* base = cairo_image_surface_get_data(raster);
    const int rasterStride = cairo_image_surface_get_stride(raster);
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    for (int y = 0; y < height; ++y)
    {
        // Rows can end in padding, so each row start comes from the stride and not from width
        // times channels.
        const guchar* from = pixels + static_cast<long>(y) * stride;
        auto* to = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * rasterStride);
        for (int x = 0; x < width; ++x, from += channels)
        {
            // Three-channel pictures carry no alpha and count as fully opaque.
            const uint32_t alpha = channels == 4 ? from[3] : 255u;
            // An opaque pixel with red 0x10, green 0x20 and blue 0x30 becomes 0xFF102030; with a
            // flip of 0xFFFFFFFF it becomes 0x00EFDFCF.
            to[x] =
                (alpha << 24 | static_cast<uint32_t>(from[0]) << 16 | static_cast<uint32_t>(from[1]) << 8 | from[2]) ^
                flip;
        }
    }
}
}

bool kivBitmap::Load(const kivPath* imagePath, const kivPath* alphaPath)
{
    kivFileDump imageDump;
    kivText origin("image file '");
    if (imagePath)
        origin.Add(*imagePath).Add("'");
    if (!imagePath || !imageDump.Load(*imagePath))
    {
        std::printf("cannot load %s: the file cannot be read\n", origin.c_text());
        return false;
    }
    kivFileDump alphaDump;
    // An alpha file that cannot be read does not fail the load: null is passed on, and the
    // transparency then comes from the image's own alpha.
    const bool withAlpha = alphaPath && alphaDump.Load(*alphaPath);
    return LoadDumps(&imageDump, withAlpha ? &alphaDump : nullptr, origin);
}

bool kivBitmap::Load(const kivFileDump* imageData, const kivFileDump* alphaData)
{
    return imageData && LoadDumps(imageData, alphaData, kivText("image data"));
}

bool kivBitmap::LoadEncoded(const kivFileDump* imageData, const kivFileDump* alphaData, const kivText& origin)
{
    return imageData && LoadDumps(imageData, alphaData, origin);
}

bool kivBitmap::LoadDumps(const kivFileDump* imageData, const kivFileDump* alphaData, const kivText& origin)
{
    PictureRef picture(Decode(imageData, origin));
    if (!picture.get())
        return false;
    kivText companionOrigin("the transparency of ");
    companionOrigin.Add(origin);
    // A companion that fails to decode is reported by Decode and from here on treated like an
    // absent one.
    PictureRef companion(alphaData ? Decode(alphaData, companionOrigin) : nullptr);
    return LoadPictures(picture.get(), companion.get());
}

bool kivBitmap::LoadPictures(GdkPixbuf* picture, GdkPixbuf* companion)
{
    // Only a bitmap without an image takes the picture's size. An existing one keeps its own, and
    // the picture is stretched to it without regard to proportions.
    if (!image && !CreateBitmap(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture), true))
        return false;
    PictureRef fitted(FittedTo(picture, size));
    if (!fitted.get())
        return false;
    WritePicture(fitted.get(), image, 0);
    Touched();
    if (!companion)
    {
        ExtractAlphaFromImage();
        return true;
    }
    return DrawCompanionIntoPlane(companion);
}

// Reads the alpha back out of the image, so the picture must have been written there first.
void kivBitmap::ExtractAlphaFromImage()
{
    if (!alphaPlane)
        return;
    for (long y = 0; y < size.v; ++y)
    {
        const uint32_t* pixels = ImageRow(y);
        uint32_t* plane = PlaneRow(y);
        for (long x = 0; x < size.h; ++x)
        {
            // The plane stores transparency, repeated in all four bytes: alpha 255 gives
            // 0x00000000, alpha 0x40 gives 0xBFBFBFBF and alpha 0 gives 0xFFFFFFFF.
            const uint32_t inverse = 255u - (pixels[x] >> 24);
            plane[x] = inverse << 24 | inverse << 16 | inverse << 8 | inverse;
        }
    }
}

bool kivBitmap::DrawCompanionIntoPlane(GdkPixbuf* companion)
{
    // Without a plane there is nowhere to put the companion; it is ignored and the load still
    // counts as done.
    if (!alphaPlane)
        return true;
    PictureRef fitted(FittedTo(companion, size));
    if (!fitted.get())
        return false;
    // White is opaque in the companion, transparent in the plane: every byte inverted.
    WritePicture(fitted.get(), alphaPlane, 0xFFFFFFFFu);
    return true;
}

bool kivBitmap::SetEncodedFineRendition(std::unique_ptr<kivFileDump> imageData, std::unique_ptr<kivFileDump> alphaData,
                                        const kivText& origin)
{
    if (!imageData || !image)
        return false;
    long width = 0, height = 0;
    // Only a PNG has its size read from the header and its decoding put off until
    // GetFineRendition. Other formats are decoded here at once.
    if (!kivImageDecoder::PngSize(imageData->GetData(), imageData->GetLength(), width, height))
    {
        auto fine = std::make_unique<kivBitmap>();
        if (!fine->LoadDumps(imageData.get(), alphaData.get(), origin))
            return true;
        return SetFineRendition(fine.release());
    }
    // With a scale of two, a 16 by 16 bitmap takes only a PNG whose header says 32 by 32. The test
    // comes before the drop, so a refused picture leaves the present rendition in place.
    if (width != kFineScale * size.h || height != kFineScale * size.v)
        return false;
    DropFineRendition();
    encodedFineRendition.reset(new EncodedRendition{std::move(imageData), std::move(alphaData), origin.c_text()});
    return true;
}

kivBitmap* kivBitmap::GetFineRendition()
{
    if (!encodedFineRendition)
        return fineRendition.get();
    // Moved out before decoding, so the attempt is made once: if it fails, later calls return
    // fineRendition as it stands and do not decode again.
    const std::unique_ptr<EncodedRendition> encoded = std::move(encodedFineRendition);
    auto fine = std::make_unique<kivBitmap>();
    // The header promised twice the size; the picture decoded may still be damaged.
    if (fine->LoadDumps(encoded->image.get(), encoded->alpha.get(), kivText(encoded->origin.c_str())) &&
        fine->size.h == kFineScale * size.h && fine->size.v == kFineScale * size.v)
        fineRendition = std::move(fine);
    return fineRendition.get();
}
