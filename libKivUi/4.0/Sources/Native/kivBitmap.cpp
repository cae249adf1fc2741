// Creation, pixel access and the composed surface of kivBitmap. Pixel layout: see
// kivBitmap.h.
#include "kivBitmap.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// A refused size comes back as null instead of Cairo's error surface, so callers test one pointer.
// Cairo zeroes a new image surface, and a zeroed alpha plane therefore means fully opaque.
cairo_surface_t* NewRaster(long width, long height)
{
    cairo_surface_t* made =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(made) == CAIRO_STATUS_SUCCESS)
        return made;
    cairo_surface_destroy(made);
    return nullptr;
}

// Clearing the pointer makes a second release harmless, so Destroy can run on a bitmap that is
// empty or only half created.
void FreeRaster(cairo_surface_t*& raster)
{
    if (raster)
        cairo_surface_destroy(raster);
    raster = nullptr;
}

uint32_t* RowOf(cairo_surface_t* raster, long y)
{
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    // Neither the raster nor y is checked here.
    unsigned char* base = cairo_image_surface_get_data(raster);
    return reinterpret_cast<uint32_t*>(base + y * cairo_image_surface_get_stride(raster));
}

uint8_t Premultiplied(uint32_t channel, uint32_t alpha)
{
    // Adding 127 rounds to nearest: channel 100 at alpha 130 gives 13127 / 255 = 51, where plain
    // division would give 50. The result cannot exceed alpha, which premultiplied pixels require.
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kColourBits = 0x00FFFFFFu;

// The pixel premultiplied by the alpha, as Cairo keeps it. Fully opaque and fully
// transparent pixels, most of any image, need no arithmetic: the premultiplied channel
// of an opaque pixel is the channel itself.
uint32_t ComposedPixel(uint32_t pixel, uint32_t alpha)
{
    if (alpha == 255u)
        return kOpaque | (pixel & kColourBits);
    if (alpha == 0u)
        return 0u;
    // For example, colour FF8000 at alpha 128 becomes 0x80804000.
    return alpha << 24 | static_cast<uint32_t>(Premultiplied(pixel >> 16 & 0xFF, alpha)) << 16 |
           static_cast<uint32_t>(Premultiplied(pixel >> 8 & 0xFF, alpha)) << 8 | Premultiplied(pixel & 0xFF, alpha);
}

long Clamp(long value, long low, long high)
{
    return value < low ? low : (value > high ? high : value);
}
}

kivBitmap::~kivBitmap()
{
    Destroy();
}

uint32_t kivBitmap::Packed(const kivColor& colour)
{
    // The casts come before the shifts because a byte promotes to signed int, where alpha << 24
    // could overflow. GetPixel unpacks the same order.
    return static_cast<uint32_t>(colour.alpha) << 24 | static_cast<uint32_t>(colour.red) << 16 |
           static_cast<uint32_t>(colour.green) << 8 | colour.blue;
}

// The plane holds the inverse of alpha, repeated in three channels: alpha 64 gives 191, stored as
// 0xFFBFBFBF. Readers take the low byte and subtract it from 255.
uint32_t kivBitmap::PlaneValue(uint8_t alpha)
{
    const uint32_t inverse = 255u - alpha;
    return 0xFF000000u | inverse << 16 | inverse << 8 | inverse;
}

unsigned long kivBitmap::GetName() const
{
    return kivCode("obit");
}

bool kivBitmap::CreateBitmap(const kivPoint& newSize)
{
    return CreateBitmap(newSize.h, newSize.v, false);
}

bool kivBitmap::CreateBitmap(const kivRect& area)
{
    return CreateBitmap(area.width(), area.height(), false);
}

bool kivBitmap::CreateBitmap(long width, long height, bool withAlpha)
{
    // The old content goes first, so a failed creation leaves the bitmap empty rather than
    // unchanged.
    Destroy();
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
        return false;
    image = NewRaster(width, height);
    if (withAlpha && image)
        alphaPlane = NewRaster(width, height);
    // All or nothing: an image whose requested plane could not be made is released too.
    if (!image || (withAlpha && !alphaPlane))
    {
        Destroy();
        return false;
    }
    size.set(static_cast<int32_t>(width), static_cast<int32_t>(height));
    rect.set(0, 0, size.h, size.v);
    return true;
}

bool kivBitmap::CreateBitmap(kivBitmap& source)
{
    // Creating from itself is refused because the Destroy inside CreateBitmap would free the
    // source. The new bitmap has no plane, so a translucent source is blended onto zeroed pixels.
    if (&source == this || !CreateBitmap(source.size.h, source.size.v, false))
        return false;
    CopyArea(&source, &source.rect, &rect);
    return true;
}

void kivBitmap::Destroy()
{
    FreeRaster(image);
    FreeRaster(alphaPlane);
    FreeRaster(composed);
    FreeRaster(displayCopy);
    size.set(0, 0);
    rect.set(0, 0, 0, 0);
    Touched();
    // Touched(area) keeps the rendition while a FineMirror is open, so it is dropped here whatever
    // the depth.
    DropFineRendition();
}

void kivBitmap::DropFineRendition()
{
    fineRendition.reset();
    encodedFineRendition.reset();
}

void kivBitmap::SetCurrent()
{
}

// Marks a drawing operation that is repeated on the fine rendition; while the depth is above zero,
// Touched(area) keeps that rendition. The outermost flag has to be read before the constructor
// body raises the depth.
kivBitmap::FineMirror::FineMirror(kivBitmap& mirrored) : bitmap(mirrored), outermost(mirrored.mirrorDepth == 0)
{
    ++bitmap.mirrorDepth;
}

kivBitmap::FineMirror::~FineMirror()
{
    --bitmap.mirrorDepth;
}

// Doubles in long and saturates: an edge at 1,500,000,000 would become 3,000,000,000 and is held
// at INT32_MAX instead of wrapping negative.
kivRect kivBitmap::Doubled(const kivRect& area)
{
    const auto twice = [](int32_t value) { return static_cast<int32_t>(Clamp(2L * value, INT32_MIN, INT32_MAX)); };
    return kivRect(twice(area.left), twice(area.top), twice(area.right), twice(area.bottom));
}

// Each source pixel becomes a 2 by 2 block: (5, 3) here reads (2, 1) there. Only the image is
// doubled; the result has no alpha plane.
bool kivBitmap::CreateDoubled(const kivBitmap& source)
{
    if (!source.image || !CreateBitmap(2L * source.size.h, 2L * source.size.v, false))
        return false;
    for (long y = 0; y < size.v; ++y)
    {
        const uint32_t* from = source.ImageRow(y / 2);
        uint32_t* to = ImageRow(y);
        for (long x = 0; x < size.h; ++x)
            to[x] = from[x / 2];
    }
    Touched();
    return true;
}

// Without a rendition the source keeps its own rectangle, and CopyArea stretches it onto the
// doubled destination.
kivBitmap::FineSource kivBitmap::FineSourceOf(kivBitmap& source, const kivRect& from)
{
    if (kivBitmap* fine = source.GetFineRendition())
        return FineSource{fine, Doubled(from)};
    return FineSource{&source, from};
}

// Asks Cairo for base and stride once per copy instead of once per row. A null raster is accepted,
// so an absent plane can be passed as long as no row of it is read.
kivBitmap::RasterRows::RasterRows(cairo_surface_t* raster)
    : base(raster ? cairo_image_surface_get_data(raster) : nullptr),
      stride(raster ? cairo_image_surface_get_stride(raster) : 0)
{
}

uint32_t* kivBitmap::ImageRow(long y) const
{
    return RowOf(image, y);
}

uint32_t* kivBitmap::PlaneRow(long y) const
{
    return RowOf(alphaPlane, y);
}

long kivBitmap::ClampX(long x) const
{
    return Clamp(x, 0, size.h - 1);
}

long kivBitmap::ClampY(long y) const
{
    return Clamp(y, 0, size.v - 1);
}

bool kivBitmap::Inside(long x, long y) const
{
    // The clamp into 32 bits keeps far points outside.
    return image && rect.contains(kivPoint(static_cast<int32_t>(Clamp(x, INT32_MIN, INT32_MAX)),
                                           static_cast<int32_t>(Clamp(y, INT32_MIN, INT32_MAX))));
}

// The part is written even when the result is false; an empty or inverted rectangle also gives
// false.
bool kivBitmap::OnImage(const kivRect& area, kivRect& part) const
{
    part.set(std::max(area.left, rect.left), std::max(area.top, rect.top), std::min(area.right, rect.right),
             std::min(area.bottom, rect.bottom));
    return image && part.left < part.right && part.top < part.bottom;
}

unsigned long kivBitmap::GetPixel(long x, long y, kivColor* colour)
{
    if (!Inside(x, y))
    {
        // Outside the image the colour is black, opaque with a plane and transparent without one.
        // The returned 0 can also be a real pixel's value.
        if (colour)
            *colour = kivColor(0, 0, 0, alphaPlane ? 255 : 0);
        return 0;
    }
    // On a bitmap 10 pixels wide, x = 10 passes Inside and reads column 9.
    x = ClampX(x);
    y = ClampY(y);
    const uint32_t pixel = ImageRow(y)[x];
    if (colour)
    {
        *colour = kivColor(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                           static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
        // With a plane, alpha comes from there and not from the pixel's top byte.
        if (alphaPlane)
            colour->alpha = static_cast<uint8_t>(255 - (PlaneRow(y)[x] & 0xFF));
    }
    return pixel;
}

void kivBitmap::SetPixel(long x, long y, const kivColor* colour)
{
    if (!colour || !Inside(x, y))
        return;
    // The right and bottom edges count as inside: clamped onto the last column and row.
    x = ClampX(x);
    y = ClampY(y);
    ImageRow(y)[x] = Packed(*colour);
    if (alphaPlane)
        PlaneRow(y)[x] = PlaneValue(colour->alpha);
    // Reporting a single pixel keeps the next refresh of the composed surface small.
    Touched(kivRect(x, y, x + 1, y + 1));
}

void kivBitmap::DrawAlpha(float alpha, const kivRect* area)
{
    if (!image)
        return;
    // Truncates: 0.5 gives 127, and 2.0 gives 510, which wraps to 254 below. NaN and infinities
    // count as 0.
    const double scaled = std::isfinite(alpha) ? std::trunc(static_cast<double>(alpha) * 255.0) : 0.0;
    // Modulo 256, as the byte it is stored in.
    const auto value = static_cast<uint8_t>(static_cast<long long>(std::fmod(scaled, 256.0)) & 0xFF);
    const kivRect& target = Whole(area);
    for (long y = target.top; y < target.bottom; ++y)
        for (long x = target.left; x < target.right; ++x)
        {
            kivColor colour;
            GetPixel(x, y, &colour);
            colour.alpha = value;
            SetPixel(x, y, &colour);
        }
}

cairo_surface_t* kivBitmap::GetNativeBitmapRef()
{
    return image;
}

cairo_surface_t* kivBitmap::GetNativeAlphaBitmapRef()
{
    // Whoever holds the plane may change it.
    Touched();
    return alphaPlane;
}

void kivBitmap::SetAlphaUsage(bool use)
{
    alphaUsage = use;
}

void kivBitmap::LearnAlphaUsage()
{
}

bool kivBitmap::Lock(unsigned char** base, unsigned long* rowBytes)
{
    if (base)
        *base = image ? cairo_image_surface_get_data(image) : nullptr;
    if (rowBytes)
        *rowBytes = image ? static_cast<unsigned long>(cairo_image_surface_get_stride(image)) : 0;
    // Whoever holds the pixels may change them.
    Touched();
    return image != nullptr;
}

void kivBitmap::Unlock()
{
}

void kivBitmap::FillBlackAlphaOpaque()
{
    DrawFill(kivColor(0, 0, 0, 255), nullptr);
}

// Composes on demand and returns a surface the bitmap keeps owning. A stale surface is rebuilt
// whole, otherwise only the changed rectangle is.
cairo_surface_t* kivBitmap::GetComposedSurface()
{
    if (!image)
        return nullptr;
    if (!composed)
    {
        composed = NewRaster(size.h, size.v);
        composedStale = true;
    }
    if (!composed || (!composedStale && composedChanged.IsEmpty()))
        return composed;
    // The pixels are written behind Cairo's back: the flush must come before that and the dirty
    // mark after it, or Cairo may use outdated content.
    cairo_surface_flush(composed);
    ComposePart(composedStale ? rect : composedChanged);
    cairo_surface_mark_dirty(composed);
    composedStale = false;
    composedChanged.Zero();
    return composed;
}

// The part must lie on the image, as the loops do not check it; Touched(area) clips what it
// records.
void kivBitmap::ComposePart(const kivRect& part)
{
    for (long y = part.top; y < part.bottom; ++y)
    {
        const uint32_t* from = ImageRow(y);
        const uint32_t* plane = alphaPlane ? PlaneRow(y) : nullptr;
        uint32_t* to = RowOf(composed, y);
        if (!plane)
            for (long x = part.left; x < part.right; ++x)
                to[x] = kOpaque | (from[x] & kColourBits);
        else
            for (long x = part.left; x < part.right; ++x)
                to[x] = ComposedPixel(from[x], 255u - (plane[x] & 0xFF));
    }
}

void kivBitmap::Touched(const kivRect& area)
{
    runsStale = true;
    if (mirrorDepth == 0)
        DropFineRendition();
    kivRect part(area);
    part.IntersectWith(rect);
    if (part.width() <= 0 || part.height() <= 0)
        return;
    // Each surface has its own pending rectangle because they are refreshed at different times.
    // Changes are merged into one bounding box, so touching two opposite corners refreshes
    // everything.
    composedChanged.UniteCheckEmpty(part);
    displayCopyChanged.UniteCheckEmpty(part);
}

cairo_surface_t* kivBitmap::DisplaySourceFor(cairo_surface_t* target)
{
    cairo_surface_t* composedImage = GetComposedSurface();
    if (!composedImage || cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
        return composedImage;
    // The first paint uses the composed image directly, so a bitmap painted just once costs no
    // upload.
    if (!paintedUnchanged)
    {
        paintedUnchanged = true;
        return composedImage;
    }
    // A copy keeps its display alive: a display opened since is never taken for it.
    if (displayCopy && cairo_surface_get_device(displayCopy) != cairo_surface_get_device(target))
        FreeRaster(displayCopy);
    if (!displayCopy)
    {
        displayCopy = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, size.h, size.v);
        displayCopyStale = true;
        if (cairo_surface_status(displayCopy) != CAIRO_STATUS_SUCCESS)
        {
            // Without a copy the composed image still paints correctly, so this failure is not
            // reported.
            FreeRaster(displayCopy);
            return composedImage;
        }
    }
    if (displayCopyStale || !displayCopyChanged.IsEmpty())
        UploadPart(displayCopyStale ? rect : displayCopyChanged);
    displayCopyStale = false;
    displayCopyChanged.Zero();
    return displayCopy;
}

void kivBitmap::UploadPart(const kivRect& part)
{
    cairo_t* copy = cairo_create(displayCopy);
    cairo_rectangle(copy, part.left, part.top, part.width(), part.height());
    cairo_clip(copy);
    // SOURCE replaces the old pixels; the default operator would let them show through translucent
    // new ones.
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy, composed, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(copy), CAIRO_FILTER_NEAREST);
    cairo_paint(copy);
    cairo_destroy(copy);
}
