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
    static const BlackSourceChannels channels = [] {
        BlackSourceChannels made{};
        for (size_t d = 0; d < made.size(); ++d)
            made[d] = ColorizedChannel(static_cast<uint8_t>(d), 0, 0.0);
        return made;
    }();
    return channels;
}

// ColorizedChannel of every source byte over a white destination, each of a colour's
// three channels: text is mostly drawn on white paper.
struct OverWhiteChannels
{
    uint32_t key = 0; // 0x1000000 | the colour's red, green and blue; 0 for none yet
    std::array<std::array<uint8_t, 256>, 3> channels;
};

const OverWhiteChannels& OverWhite(const kivColor& colour, const double (&target)[3])
{
    // The last few colours: a window draws its texts in a handful of them.
    thread_local std::array<OverWhiteChannels, 4> kept;
    thread_local size_t next = 0;
    const uint32_t key =
        0x1000000u | static_cast<uint32_t>(colour.red) << 16 | static_cast<uint32_t>(colour.green) << 8 | colour.blue;
    for (const OverWhiteChannels& tables : kept)
        if (tables.key == key)
            return tables;
    OverWhiteChannels& made = kept[next];
    next = (next + 1) % kept.size();
    made.key = key;
    for (size_t k = 0; k < 3; ++k)
        for (size_t source = 0; source < 256; ++source)
            made.channels[k][source] = ColorizedChannel(0xFF, static_cast<uint8_t>(source), target[k]);
    return made;
}

// The colourised blend of one pixel for one colour. Black and white source pixels, most of
// a text mask, and any over white come from tables: under black the colour drops out,
// under white the destination does, and over white the destination is known.
class ColorizedBlend
{
public:
    explicit ColorizedBlend(const kivColor& colour)
        : target{colour.red * kByteToUnit, colour.green * kByteToUnit, colour.blue * kByteToUnit},
          underBlack(UnderBlackSource()),
          underWhite(0xFF000000u | Channel(0, 0xFF, 0) << 16 | Channel(0, 0xFF, 1) << 8 | Channel(0, 0xFF, 2)),
          overWhite(OverWhite(colour, target).channels)
    {
    }

    uint32_t Of(uint32_t source, uint32_t destination) const
    {
        // The paper and the ink of most text stay as they are under black: the table maps
        // 0 and 255 onto themselves.
        if ((source & 0xFFFFFF) == 0 && (destination == kOpaqueWhite || destination == kOpaqueBlack))
            return destination;
        if ((source & 0xFFFFFF) == 0)
            return 0xFF000000u | static_cast<uint32_t>(underBlack[destination >> 16 & 0xFF]) << 16 |
                   static_cast<uint32_t>(underBlack[destination >> 8 & 0xFF]) << 8 | underBlack[destination & 0xFF];
        if ((source & 0xFFFFFF) == 0xFFFFFF)
            return underWhite;
        if (destination == kOpaqueWhite)
            return 0xFF000000u | static_cast<uint32_t>(overWhite[0][source >> 16 & 0xFF]) << 16 |
                   static_cast<uint32_t>(overWhite[1][source >> 8 & 0xFF]) << 8 | overWhite[2][source & 0xFF];
        return 0xFF000000u | Channel(destination >> 16 & 0xFF, source >> 16 & 0xFF, 0) << 16 |
               Channel(destination >> 8 & 0xFF, source >> 8 & 0xFF, 1) << 8 |
               Channel(destination & 0xFF, source & 0xFF, 2);
    }

private:
    static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
    static constexpr uint32_t kOpaqueBlack = 0xFF000000u;

    uint32_t Channel(uint32_t destination, uint32_t source, int k) const
    {
        return ColorizedChannel(static_cast<uint8_t>(destination), static_cast<uint8_t>(source), target[k]);
    }

    double target[3];
    const BlackSourceChannels& underBlack;
    // The result does not depend on the destination under a white source.
    uint32_t underWhite;
    const std::array<std::array<uint8_t, 256>, 3>& overWhite;
};

// Sets up the context so that drawing the source rectangle at (0, 0) lands scaled on the
// destination rectangle, and nothing outside it.
void MapOnto(cairo_t* context, const kivRect& from, const kivRect& to)
{
    cairo_rectangle(context, to.left, to.top, to.width(), to.height());
    cairo_clip(context);
    cairo_translate(context, to.left, to.top);
    cairo_scale(context, static_cast<double>(to.width()) / from.width(),
                static_cast<double>(to.height()) / from.height());
}

bool Usable(const kivRect& from, const kivRect& to)
{
    return from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0;
}
}

void kivBitmap::CopyArea(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect)
{
    penColour = kivColor(0, 0, 0, 255);
    if (!source || !source->image || !image)
        return;
    const FineMirror mirror(*this);
    const kivRect from = sourceRect ? *sourceRect : source->rect;
    const kivRect to = Whole(destinationRect);
    if (kivBitmap* fine = mirror.Target())
    {
        const FineSource fineSource = FineSourceOf(*source, from);
        const kivRect fineTo = Doubled(to);
        fine->CopyArea(fineSource.bitmap, &fineSource.from, &fineTo);
    }
    if (source != this)
        return CopyPixels(*source, from, to);
    // Onto itself: read from a copy, so the rectangles may overlap.
    kivBitmap copy;
    if (!copy.CreateBitmap(size.h, size.v, alphaPlane != nullptr))
        return;
    copy.CopyRasters(*this);
    CopyPixels(copy, from, to);
}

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
    kivRect part;
    if (!Usable(from, to) || !OnImage(to, part))
        return;
    if (from.width() == to.width())
        CopyPixelsUnscaled(source, from, to, part);
    else
        CopyPixelsScaled(source, from, to, part);
    Touched(part);
}

void kivBitmap::CopyPixelsUnscaled(const kivBitmap& source, const kivRect& from, const kivRect& to, const kivRect& part)
{
    // Destination column x shows source column x - shift; only the source's columns
    // [first, end) are copied.
    const long shift = static_cast<long>(to.left) - from.left;
    const long first = std::max(static_cast<long>(part.left) - shift, 0L);
    const long end = std::min(static_cast<long>(part.right) - shift, static_cast<long>(source.size.h));
    if (first >= end)
        return;
    const long count = end - first;
    const PlaneRuns* runs = source.alphaPlane ? &source.RunsOfPlane() : nullptr;
    const RasterRows sourceRows(source.image), planeRows(source.alphaPlane), targetRows(image);
    for (long y = part.top; y < part.bottom; ++y)
    {
        const long sy = from.top + (y - to.top) * from.height() / to.height();
        if (sy < 0 || sy >= source.size.v)
            continue;
        // The three rows from source column `first` on.
        const uint32_t* pixels = sourceRows.Row(sy) + first;
        uint32_t* row = targetRows.Row(y) + first + shift;
        if (!runs)
        {
            std::copy(pixels, pixels + count, row);
            continue;
        }
        // Opaque columns between the runs go across as blocks; the plane byte of a partly
        // opaque one is how much of the destination stays.
        const uint32_t* mask = planeRows.Row(sy) + first;
        long x = 0;
        const auto rowEnd = runs->runs.begin() + runs->starts[static_cast<size_t>(sy) + 1];
        for (auto run = runs->runs.begin() + runs->starts[static_cast<size_t>(sy)]; run != rowEnd && x < count; ++run)
        {
            const long runFirst = std::min(std::max(run->first - first, x), count);
            const long runEnd = std::min(run->end - first, count);
            if (runEnd <= x)
                continue;
            std::copy(pixels + x, pixels + runFirst, row + x);
            if (!run->clear)
                for (long i = runFirst; i < runEnd; ++i)
                    row[i] = Blended(pixels[i], row[i], mask[i] & 0xFF);
            x = runEnd;
        }
        std::copy(pixels + x, pixels + count, row + x);
    }
}

void kivBitmap::CopyPixelsScaled(const kivBitmap& source, const kivRect& from, const kivRect& to, const kivRect& part)
{
    // The source column of every destination column, worked out once for all rows; the
    // list is kept between calls so that a copy allocates nothing. They only grow from
    // left to right, so the ones on the source are a run.
    thread_local std::vector<long> columns;
    columns.clear();
    long firstX = part.right;
    for (long x = part.left; x < part.right; ++x)
    {
        const long sx = from.left + (x - to.left) * from.width() / to.width();
        if (sx >= source.size.h)
            break;
        if (sx < 0)
            continue;
        firstX = std::min(firstX, x);
        columns.push_back(sx);
    }
    const RasterRows sourceRows(source.image), planeRows(source.alphaPlane), targetRows(image);
    for (long y = part.top; y < part.bottom; ++y)
    {
        const long sy = from.top + (y - to.top) * from.height() / to.height();
        if (sy < 0 || sy >= source.size.v)
            continue;
        const uint32_t* sourceRow = sourceRows.Row(sy);
        uint32_t* row = targetRows.Row(y) + firstX;
        if (!source.alphaPlane)
        {
            for (size_t i = 0; i < columns.size(); ++i)
                row[i] = sourceRow[columns[i]];
            continue;
        }
        const uint32_t* mask = planeRows.Row(sy);
        for (size_t i = 0; i < columns.size(); ++i)
            row[i] = Mixed(sourceRow[columns[i]], row[i], mask[columns[i]] & 0xFF);
    }
}

const kivBitmap::PlaneRuns& kivBitmap::RunsOfPlane() const
{
    if (!runsStale)
        return planeRuns;
    planeRuns.runs.clear();
    planeRuns.starts.assign(1, 0);
    for (long y = 0; alphaPlane && y < size.v; ++y)
    {
        const uint32_t* plane = PlaneRow(y);
        for (long x = 0; x < size.h;)
        {
            const uint32_t coverage = plane[x] & 0xFF;
            if (coverage == 0)
            {
                ++x;
                continue;
            }
            const bool clear = coverage == 255;
            const long first = x;
            while (x < size.h && (plane[x] & 0xFF) != 0 && ((plane[x] & 0xFF) == 255) == clear)
                ++x;
            planeRuns.runs.push_back(PlaneRun{static_cast<int32_t>(first), static_cast<int32_t>(x), clear});
        }
        planeRuns.starts.push_back(static_cast<uint32_t>(planeRuns.runs.size()));
    }
    planeRuns.starts.resize(static_cast<size_t>(size.v) + 1, static_cast<uint32_t>(planeRuns.runs.size()));
    runsStale = false;
    return planeRuns;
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
    const FineMirror mirror(*this);
    const kivRect sourceWhole(0, 0, source->size.h, source->size.v);
    kivRect from = sourceRect ? *sourceRect : sourceWhole;
    kivRect to = destinationRect ? *destinationRect : sourceWhole;
    if (clip)
        clip->clipToDestination(from, to);
    if (kivBitmap* fine = mirror.Target())
    {
        // A colourised copy does not scale: a source without a fine rendition is doubled first.
        kivBitmap doubled;
        kivBitmap* fineSource = source->GetFineRendition();
        if (!fineSource && doubled.CreateDoubled(*source))
            fineSource = &doubled;
        const kivRect fineFrom = Doubled(from), fineTo = Doubled(to);
        if (fineSource)
            fine->CopyBlendColorized(fineSource, &fineFrom, &fineTo, colour);
    }
    if (from.width() < 1 || from.height() < 1)
        return;
    // Only offsets whose destination pixel lies on the image: the loops stay bounded
    // whatever the rectangles say.
    const long firstX = std::max(0L, -static_cast<long>(to.left));
    const long endX = std::min(static_cast<long>(from.width()), static_cast<long>(size.h) - to.left);
    const long firstY = std::max(0L, -static_cast<long>(to.top));
    const long endY = std::min(static_cast<long>(from.height()), static_cast<long>(size.v) - to.top);
    const RasterRows sourceRows(source->image);
    const RasterRows targetRows(image);
    const ColorizedBlend blend(colour);
    // This bitmap as its own source is read column by column, the order that decides what
    // an overlapping blend reads; another bitmap row by row, which gives the same pixels
    // along the rasters' rows.
    if (source == this)
        for (long x = firstX; x < endX; ++x)
            for (long y = firstY; y < endY; ++y)
            {
                uint32_t& d = targetRows.Row(to.top + y)[to.left + x];
                d = blend.Of(RowOrBlack(sourceRows, from.top + y).At(from.left + x), d);
            }
    else
        for (long y = firstY; y < endY; ++y)
        {
            const ClampedRow sourceRow = source->RowOrBlack(sourceRows, from.top + y);
            uint32_t* row = targetRows.Row(to.top + y) + to.left;
            if (const uint32_t* pixels = sourceRow.Inside(from.left + firstX, from.left + endX))
                for (long x = firstX; x < endX; ++x)
                    row[x] = blend.Of(pixels[from.left + x], row[x]);
            else
                for (long x = firstX; x < endX; ++x)
                    row[x] = blend.Of(sourceRow.At(from.left + x), row[x]);
        }
    if (alphaPlane)
    {
        const RasterRows planeRows(alphaPlane);
        for (long y = firstY; y < endY; ++y)
            std::fill(planeRows.Row(to.top + y) + to.left + firstX, planeRows.Row(to.top + y) + to.left + endX,
                      PlaneValue(255));
    }
    Touched(kivRect(static_cast<int32_t>(to.left + firstX), static_cast<int32_t>(to.top + firstY),
                    static_cast<int32_t>(to.left + endX), static_cast<int32_t>(to.top + endY)));
}

void kivBitmap::CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect)
{
    cairo_t* context = (ubo && image) ? static_cast<cairo_t*>(ubo->AcquireNativeGraphicDeviceContextRef()) : nullptr;
    if (!context)
        return;
    PaintInto(context, sourceRect, destinationRect);
    ubo->ReleaseNativeGraphicDeviceContextRef(context);
}

void kivBitmap::CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect, unsigned long mode,
                         const kivColor& colour)
{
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
    cairo_surface_t* surface = context && Usable(from, to) ? PaintSourceFor(context) : nullptr;
    if (!surface)
        return;
    cairo_save(context);
    MapOnto(context, from, to);
    cairo_set_source_surface(context, surface, -from.left, -from.top);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_paint(context);
    cairo_restore(context);
}

bool kivBitmap::SetFineRendition(kivBitmap* fine)
{
    std::unique_ptr<kivBitmap> taken(fine);
    if (!taken || !image || taken.get() == this || taken->size.h != kFineScale * size.h ||
        taken->size.v != kFineScale * size.v)
        return false;
    DropFineRendition();
    fineRendition = std::move(taken);
    return true;
}

cairo_surface_t* kivBitmap::PaintSourceFor(cairo_t* context)
{
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(cairo_get_group_target(context), &scaleX, &scaleY);
    if (std::min(scaleX, scaleY) < kFineScale)
        return DisplaySourceFor(cairo_get_target(context));
    kivBitmap* rendition = GetFineRendition();
    cairo_surface_t* fine = rendition ? rendition->GetComposedSurface() : nullptr;
    if (!fine)
        return GetComposedSurface();
    // Two of its pixels to each of the bitmap's, so the painting code keeps the
    // bitmap's own coordinates.
    cairo_surface_set_device_scale(fine, kFineScale, kFineScale);
    return fine;
}

cairo_surface_t* kivBitmap::NewBrightnessMask(const kivRect& part) const
{
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, part.width(), part.height());
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    unsigned char* base = cairo_image_surface_get_data(mask);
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
    cairo_surface_t* mask = NewBrightnessMask(part);
    if (!mask)
        return;
    cairo_save(context);
    MapOnto(context, from, to);
    cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t placed;
    cairo_matrix_init_translate(&placed, from.left - part.left, from.top - part.top);
    cairo_pattern_set_matrix(pattern, &placed);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(context, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(context);
    cairo_surface_destroy(mask);
}
