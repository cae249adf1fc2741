// Copying between kivBitmaps and painting them on Cairo contexts.
#include "kivBitmap.h"

#include "kivUbo.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
constexpr double kByteToUnit = 0.00392156862745098; // 1/255

// The source byte is the weight of the target colour, which runs from 0 to 1. Destination 100,
// source 128 and target 1.0 give 49.8 + 128 = 177.8, cut to 177.
uint8_t ColorizedChannel(uint8_t destination, uint8_t source, double target)
{
    const double d = destination * kByteToUnit;
    const double s = source * kByteToUnit;
    return static_cast<uint8_t>((d * (1.0 - s) + s * target) * 255.0);
}

// ColorizedChannel of every destination byte under a black source, where the target
// colour drops out: most of a text mask is black.
using BlackSourceChannels = std::array<uint8_t, 256>;

const BlackSourceChannels& UnderBlackSource()
{
    // Built on the first call and kept. The entries come from ColorizedChannel itself, so the
    // shortcut gives the same bytes as the full formula, its cutting of fractions included.
    static const BlackSourceChannels channels = [] {
        BlackSourceChannels made{};
        for (size_t d = 0; d < made.size(); ++d)
            made[d] = ColorizedChannel(static_cast<uint8_t>(d), 0, 0.0);
        return made;
    }();
    return channels;
}

// Sets up the context so that drawing the source rectangle at (0, 0) lands scaled on the
// destination rectangle, and nothing outside it.
void MapOnto(cairo_t* context, const kivRect& from, const kivRect& to)
{
    // The clip comes first because it is in destination coordinates, which the translation and
    // scaling below would change. The caller has to save and restore the context around this call.
    cairo_rectangle(context, to.left, to.top, to.width(), to.height());
    cairo_clip(context);
    cairo_translate(context, to.left, to.top);
    // The casts keep the fraction: 10 pixels onto 25 must give 2.5, not 2.
    cairo_scale(context, static_cast<double>(to.width()) / from.width(),
                static_cast<double>(to.height()) / from.height());
}

// Also keeps zero widths and heights out of the divisions in CopyPixels and MapOnto.
bool Usable(const kivRect& from, const kivRect& to)
{
    return from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0;
}
}

void kivBitmap::CopyArea(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect)
{
    // The pen turns opaque black even when the checks below end the call without copying.
    penColour = kivColor(0, 0, 0, 255);
    if (!source || !source->image || !image)
        return;
    const kivRect from = sourceRect ? *sourceRect : source->rect;
    const kivRect to = Whole(destinationRect);
    if (source != this)
        return CopyPixels(*source, from, to);
    // Onto itself: read from a copy, so the rectangles may overlap.
    kivBitmap copy;
    // The copy gets an alpha plane when this bitmap has one, so that CopyPixels mixes by the same
    // mask as it would reading directly.
    if (!copy.CreateBitmap(size.h, size.v, alphaPlane != nullptr))
        return;
    copy.CopyRasters(*this);
    CopyPixels(copy, from, to);
}

// The other bitmap must be at least as large as this one, since the loops run over this bitmap's
// size. CopyArea ensures that by creating the copy with the same size.
void kivBitmap::CopyRasters(const kivBitmap& other)
{
    for (long y = 0; y < size.v; ++y)
    {
        std::copy(other.ImageRow(y), other.ImageRow(y) + size.h, ImageRow(y));
        if (alphaPlane && other.alphaPlane)
            std::copy(other.PlaneRow(y), other.PlaneRow(y) + size.h, PlaneRow(y));
    }
    Touched();
}

void kivBitmap::CopyPixels(const kivBitmap& source, const kivRect& from, const kivRect& to)
{
    // The loops cover only part, while the scaling is measured from the whole of to, so cutting
    // off an edge does not shift or stretch the picture.
    kivRect part;
    if (!Usable(from, to) || !OnImage(to, part))
        return;
    // The source column of every destination column, worked out once for all rows. They
    // only grow from left to right, so the ones on the source are a run.
    std::vector<long> columns;
    columns.reserve(static_cast<size_t>(part.width()));
    // Starts at the right end so that the first usable column replaces it. If there is none,
    // columns stays empty and the row loops do nothing.
    long firstX = part.right;
    for (long x = part.left; x < part.right; ++x)
    {
        // With 10 source columns on 20 destination columns, both starting at 0, x = 7 reads column
        // 7 * 10 / 20 = 3. Enlarging repeats columns and shrinking skips some.
        const long sx = from.left + (x - to.left) * from.width() / to.width();
        // Past the right edge the remaining columns are outside too, so the loop can stop; left of
        // the source, later ones may still fall on it.
        if (sx >= source.size.h)
            break;
        if (sx < 0)
            continue;
        firstX = std::min(firstX, x);
        columns.push_back(sx);
    }
    for (long y = part.top; y < part.bottom; ++y)
    {
        const long sy = from.top + (y - to.top) * from.height() / to.height();
        if (sy < 0 || sy >= source.size.v)
            continue;
        const uint32_t* sourceRow = source.ImageRow(sy);
        // The row pointer is moved to firstX so that entry i of columns belongs to row[i].
        uint32_t* row = ImageRow(y) + firstX;
        if (!source.alphaPlane)
        {
            for (size_t i = 0; i < columns.size(); ++i)
                row[i] = sourceRow[columns[i]];
            continue;
        }
        // The plane's byte is how much of the destination stays: 0 copies the source.
        const uint32_t* mask = source.PlaneRow(sy);
        for (size_t i = 0; i < columns.size(); ++i)
            row[i] = Mixed(sourceRow[columns[i]], row[i], mask[columns[i]] & 0xFF);
    }
    Touched();
}

void kivBitmap::CopyBlendColorized(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect,
                                   const kivColor& colour)
{
    CopyBlendColorized(source, sourceRect, destinationRect, nullptr, colour);
}

void kivBitmap::CopyBlendColorized(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect,
                                   const kivRect* clip, const kivColor& colour)
{
    if (!source || !image)
        return;
    const kivRect sourceWhole(0, 0, source->size.h, source->size.v);
    kivRect from = sourceRect ? *sourceRect : sourceWhole;
    // Without a destination the target starts at (0, 0), even when sourceRect starts elsewhere.
    kivRect to = destinationRect ? *destinationRect : sourceWhole;
    if (clip)
        clip->clipToDestination(from, to);
    if (from.width() < 1 || from.height() < 1)
        return;
    // There is no scaling here: an offset into from is the same offset into to, and the loops take
    // their extent from the source rectangle.
    const double target[3] = {colour.red * kByteToUnit, colour.green * kByteToUnit, colour.blue * kByteToUnit};
    // Only offsets whose destination pixel lies on the image: the loops stay bounded
    // whatever the rectangles say.
    const long firstX = std::max(0L, -static_cast<long>(to.left));
    // On an image 100 wide, to.left = 90 and a source width of 30 leave the offsets 0 to 9;
    // to.left = -5 makes them begin at 5.
    const long endX = std::min(static_cast<long>(from.width()), static_cast<long>(size.h) - to.left);
    const long firstY = std::max(0L, -static_cast<long>(to.top));
    const long endY = std::min(static_cast<long>(from.height()), static_cast<long>(size.v) - to.top);
    // Column by column, so that a source overlapping this bitmap reads what it always read.
    const RasterRows sourceRows(source->image);
    const RasterRows targetRows(image);
    const BlackSourceChannels& underBlack = UnderBlackSource();
    for (long x = firstX; x < endX; ++x)
        for (long y = firstY; y < endY; ++y)
        {
            // The offsets are bounded by this image and not by the source, so the coordinates may
            // lie outside the source. PixelOrBlack is used for that reason instead of a direct row
            // access.
            const uint32_t s = source->PixelOrBlack(sourceRows, from.left + x, from.top + y);
            uint32_t& d = targetRows.Row(to.top + y)[to.left + x];
            // The top byte is masked out of the test, so only the three colour channels decide. In
            // the other branch each source channel weighs its own channel of the target colour,
            // and both branches write an opaque top byte.
            if ((s & 0xFFFFFF) == 0)
                d = 0xFF000000u | static_cast<uint32_t>(underBlack[d >> 16 & 0xFF]) << 16 |
                    static_cast<uint32_t>(underBlack[d >> 8 & 0xFF]) << 8 | underBlack[d & 0xFF];
            else
                d = 0xFF000000u |
                    static_cast<uint32_t>(ColorizedChannel(d >> 16 & 0xFF, s >> 16 & 0xFF, target[0])) << 16 |
                    static_cast<uint32_t>(ColorizedChannel(d >> 8 & 0xFF, s >> 8 & 0xFF, target[1])) << 8 |
                    ColorizedChannel(d & 0xFF, s & 0xFF, target[2]);
        }
    if (alphaPlane)
    {
        const RasterRows planeRows(alphaPlane);
        for (long y = firstY; y < endY; ++y)
            std::fill(planeRows.Row(to.top + y) + to.left + firstX, planeRows.Row(to.top + y) + to.left + endX,
                      PlaneValue(255));
    }
    Touched();
}

void kivBitmap::CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect)
{
    // The context is acquired only when there is an image to paint, and each one acquired is
    // released below.
    cairo_t* context = (ubo && image) ? static_cast<cairo_t*>(ubo->AcquireNativeGraphicDeviceContextRef()) : nullptr;
    if (!context)
        return;
    PaintInto(context, sourceRect, destinationRect);
    ubo->ReleaseNativeGraphicDeviceContextRef(context);
}

void kivBitmap::CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect, unsigned long mode,
                         const kivColor& colour)
{
    // Any mode other than this one paints nothing.
    if (mode != kivCode("blen") || !ubo || !image)
        return;
    auto* context = static_cast<cairo_t*>(ubo->AcquireNativeGraphicDeviceContextRef());
    if (!context)
        return;
    PaintBlendInto(context, sourceRect, destinationRect, colour);
    ubo->ReleaseNativeGraphicDeviceContextRef(context);
}

void kivBitmap::PaintInto(cairo_t* context, const kivRect* sourceRect, const kivRect* destinationRect)
{
    const kivRect from = Whole(sourceRect);
    const kivRect to = Whole(destinationRect);
    // A null context ends up as a null surface, so one test covers both.
    cairo_surface_t* surface = context ? GetComposedSurface() : nullptr;
    if (!surface || !Usable(from, to))
        return;
    cairo_save(context);
    MapOnto(context, from, to);
    // The offset brings the corner of the source rectangle to (0, 0), where MapOnto expects it:
    // with from.left = 30, column 30 of the surface lands on 0.
    cairo_set_source_surface(context, surface, -from.left, -from.top);
    // The filter belongs to the current source pattern, so it has to be set after the surface.
    // Nearest keeps scaled pixels sharp instead of mixing neighbours.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_paint(context);
    cairo_restore(context);
}

// Each mask byte is the mean of red, green and blue: white covers fully, black not at all, and
// (255, 128, 0) gives 383 / 3 = 127. The caller destroys the surface, and part must lie on the
// image.
cairo_surface_t* kivBitmap::NewBrightnessMask(const kivRect& part) const
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, part.width(), part.height());
    // Cairo reports failure through an error surface and not a null pointer, hence the status
    // test.
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    unsigned char* base = cairo_image_surface_get_data(mask);
    // Cairo may pad its rows, so they are stepped by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(mask);
    for (long y = part.top; y < part.bottom; ++y)
    {
        const uint32_t* row = ImageRow(y);
        unsigned char* covered = base + (y - part.top) * stride;
        for (long x = part.left; x < part.right; ++x)
        {
            const uint32_t pixel = row[x];
            covered[x - part.left] =
                static_cast<unsigned char>(((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using older
    // content.
    cairo_surface_mark_dirty(mask);
    return mask;
}

void kivBitmap::PaintBlendInto(cairo_t* context, const kivRect* sourceRect, const kivRect* destinationRect,
                               const kivColor& colour)
{
    const kivRect from = Whole(sourceRect);
    const kivRect to = Whole(destinationRect);
    kivRect part;
    if (!context || !Usable(from, to) || !OnImage(from, part))
        return;
    // The mask covers only part, the piece of the source rectangle on the image, while MapOnto
    // below still scales by the whole of from.
    cairo_surface_t* mask = NewBrightnessMask(part);
    if (!mask)
        return;
    cairo_save(context);
    MapOnto(context, from, to);
    cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t placed;
    // A pattern matrix leads from drawing coordinates to mask coordinates. With from.left = -10
    // and part.left = 0 it shifts by -10, so the mask's first column is drawn at x = 10.
    cairo_matrix_init_translate(&placed, from.left - part.left, from.top - part.top);
    cairo_pattern_set_matrix(pattern, &placed);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Paints the colour set above through the mask, so bright source pixels show it strongly and
    // black ones leave the destination as it was.
    cairo_mask(context, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(context);
    cairo_surface_destroy(mask);
}
