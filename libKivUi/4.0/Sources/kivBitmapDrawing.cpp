// Drawing into a kivBitmap's image: rectangles and lines pixel by pixel, ovals and text
// rasterised by Cairo and Pango into a coverage mask that is then laid over the pixels.
// The colour's alpha byte is written like its other channels; the plane is left alone.
#include "kivBitmap.h"
#include "kivUtf8.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Far beyond any bitmap, small enough that products of two stay inside 64 bits.
constexpr long kCoordinateLimit = 1L << 29;

// Clamps to plus or minus kCoordinateLimit. Two limited values then differ by at most 2^30, and
// DrawLine's products of a step number and a distance stay within 2^60.
long Limit(long value)
{
    return std::max(-kCoordinateLimit, std::min(kCoordinateLimit, value));
}

// a / n rounded half up, for n > 0.
long RoundedQuotient(long a, long n)
{
    // Doubling a and adding n turns rounding half up into a floor of twice / 2n. C++ division
    // truncates towards zero, so a negative remainder takes one more off: a = -5, n = 3 gives
    // twice = -7, q = -1 with remainder -1, hence -2. With a = -3, n = 2 the division is even and
    // -1.5 becomes -1.
    const long twice = 2 * a + n;
    const long q = twice / (2 * n);
    return (twice % (2 * n) < 0) ? q - 1 : q;
}

// The ellipse inscribed in the area made smaller by inset on every side, when one is left.
void AddEllipse(cairo_t* cr, const kivRect& area, long inset)
{
    const double w = static_cast<double>(area.width()) - 2.0 * inset;
    const double h = static_cast<double>(area.height()) - 2.0 * inset;
    // A zero scale would also give Cairo a matrix it cannot invert and put the context into an
    // error state.
    if (w <= 0 || h <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, area.left + inset + w / 2, area.top + inset + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    // Without a new sub-path Cairo would join an earlier ellipse's end to this arc's start with a
    // line. The restore below undoes only the transform; the path stays in cr.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Point sizes are pixels, as on a 72 dpi screen.
PangoLayout* NewTextLayout(const char* text, long size, const char* fontName)
{
    // The converted text is released on both ways out. A non-null layout belongs to the caller,
    // who must g_object_unref it.
    gchar* utf8 = kivTextAsUtf8(text);
    if (!utf8 || size < 1)
    {
        g_free(utf8);
        return nullptr;
    }
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, so this one can go.
    g_object_unref(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, fontName && *fontName ? fontName : "Sans");
    // Pango wants PANGO_SCALE units per pixel. The cap of 1000 bounds how large the glyphs can
    // get.
    pango_font_description_set_absolute_size(font, static_cast<double>(std::min(size, 1000L)) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, utf8, -1);
    g_free(utf8);
    return layout;
}
}

// Lays a one-byte-per-pixel mask over the image. The mask's first byte belongs to area's top left
// corner, and area must already be cut to the image, because rows and columns are not checked
// here. Coverage 0 leaves a pixel alone, 255 replaces it with the whole packed colour, and values
// between go through Mixed.
void kivBitmap::PaintCoverage(cairo_surface_t* coverage, const kivRect& area, const kivColor& colour)
{
    // Cairo may hold back drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(coverage);
    const unsigned char* mask = cairo_image_surface_get_data(coverage);
    const int stride = cairo_image_surface_get_stride(coverage);
    const uint32_t packed = Packed(colour);
    for (long y = area.top; y < area.bottom; ++y)
    {
        const unsigned char* covered = mask + (y - area.top) * stride;
        uint32_t* row = ImageRow(y);
        for (long x = area.left; x < area.right; ++x)
            if (const uint32_t c = covered[x - area.left])
                row[x] = c == 255 ? packed : Mixed(row[x], packed, c);
    }
    Touched(area);
}

// The rectangle routines all end here. It writes and reports as touched only the part OnImage
// hands back, so callers may pass areas that reach past the edges.
void kivBitmap::FillOnImage(const kivRect& area, const kivColor& colour)
{
    kivRect part;
    if (!OnImage(area, part))
        return;
    const uint32_t packed = Packed(colour);
    for (long y = part.top; y < part.bottom; ++y)
        std::fill(ImageRow(y) + part.left, ImageRow(y) + part.right, packed);
    Touched(part);
}

void kivBitmap::DrawFill(const kivColor& colour, const kivRect* area)
{
    // The pen colour is remembered even if nothing gets painted; DrawPrimitive falls back on it
    // when a primitive brings no colour.
    penColour = colour;
    FillOnImage(Whole(area), colour);
}

void kivBitmap::DrawFill(const kivColor& colour, const kivRect* area, const kivRect& clip)
{
    penColour = colour;
    // Fills the overlap of area and clip: columns 0 to 10 under a clip of 5 to 30 leave 5 to 10.
    const kivRect& whole = Whole(area);
    FillOnImage(kivRect(std::max(whole.left, clip.left), std::max(whole.top, clip.top),
                        std::min(whole.right, clip.right), std::min(whole.bottom, clip.bottom)),
                colour);
}

void kivBitmap::DrawFrame(const kivColor& colour, const kivRect* area, long width)
{
    penColour = colour;
    const kivRect& r = Whole(area);
    if (width < 1 || r.width() < 1 || r.height() < 1)
        return;
    // The cap at the longer side keeps the cast within 32 bits. The min and max below then stop
    // each bar at the opposite edge: a frame of width 6 on a 10 by 4 area fills it completely.
    // Bars overlap at the corners, which does not show because filling overwrites instead of
    // blending.
    const int32_t w = static_cast<int32_t>(std::min<long>(width, std::max(r.width(), r.height())));
    FillOnImage(kivRect(r.left, r.top, r.right, std::min(r.bottom, r.top + w)), colour);
    FillOnImage(kivRect(r.left, std::max(r.top, r.bottom - w), r.right, r.bottom), colour);
    FillOnImage(kivRect(r.left, r.top, std::min(r.right, r.left + w), r.bottom), colour);
    FillOnImage(kivRect(std::max(r.left, r.right - w), r.top, r.right, r.bottom), colour);
}

void kivBitmap::DrawFrame(const kivColor& colour, const kivRect* area, const kivRect&, long width)
{
    DrawFrame(colour, area, width);
}

// The pen's top left corner, not its centre, sits on x, y. DrawLine limits the coordinates and the
// width beforehand, so the casts keep their values.
void kivBitmap::DrawPenSquare(long x, long y, long width, const kivColor& colour)
{
    FillOnImage(kivRect(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                        static_cast<int32_t>(y + width)),
                colour);
}

void kivBitmap::DrawLine(long x1, long y1, long x2, long y2, const kivColor& colour, long width)
{
    penColour = colour;
    if (!image || width < 1)
        return;
    // A pen as wide as the image's longer side is the widest used; this also keeps the step range
    // below small.
    width = std::min(width, static_cast<long>(std::max(size.h, size.v)));
    x1 = Limit(x1), y1 = Limit(y1), x2 = Limit(x2), y2 = Limit(y2);
    const long dx = x2 - x1;
    const long dy = y2 - y1;
    const long steps = std::max(std::labs(dx), std::labs(dy));
    // A line without length is a single pen mark, and returning here keeps steps from being a zero
    // divisor.
    if (steps == 0)
        return DrawPenSquare(x1, y1, width, colour);
    // Step i lies at start + i/steps of the way, rounded; the main axis moves one pixel
    // a step, so only the steps whose pen can touch the image are visited.
    const bool alongX = std::labs(dx) >= std::labs(dy);
    const long start = alongX ? x1 : y1;
    const long direction = (alongX ? dx : dy) > 0 ? 1 : -1;
    const long extent = alongX ? size.h : size.v;
    // The pen covers start to start + width - 1 on the main axis, so it touches the image from
    // position 1 - width to extent - 1. From x1 = -100 to x2 = 200 with width 3 on an image 50
    // wide, first is 98 and last is 149: 52 squares instead of 301. If the line misses the image
    // on this axis, first exceeds last and the loop does not run.
    long first = direction > 0 ? (1 - width) - start : start - (extent - 1);
    long last = direction > 0 ? (extent - 1) - start : start - (1 - width);
    first = std::max(0L, first);
    last = std::min(steps, last);
    for (long i = first; i <= last; ++i)
        DrawPenSquare(x1 + RoundedQuotient(i * dx, steps), y1 + RoundedQuotient(i * dy, steps), width, colour);
}

void kivBitmap::DrawLine(long x1, long y1, long x2, long y2, const kivRect&, const kivColor& colour, long width)
{
    DrawLine(x1, y1, x2, y2, colour, width);
}

void kivBitmap::DrawArc(const kivColor& colour, const kivRect* area, long, long)
{
    DrawFrame(colour, area, 1);
}

void kivBitmap::DrawPie(const kivColor& colour, const kivRect* area, long, long)
{
    DrawFrame(colour, area, 1);
}

void kivBitmap::DrawOval(const kivRect& area, long width, bool filled, const kivColor& colour)
{
    penColour = colour;
    kivRect part;
    if (!OnImage(area, part) || (!filled && width < 1))
        return;
    // The mask is only as large as the visible part, however large the oval is.
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, part.width(), part.height());
    cairo_t* cr = cairo_create(coverage);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Shifts the origin so that the ellipse can be given in image coordinates while the mask
    // starts at part's corner.
    cairo_translate(cr, -part.left, -part.top);
    AddEllipse(cr, area, 0);
    // The even-odd rule leaves the inner ellipse out: a ring of that width.
    if (!filled)
        AddEllipse(cr, area, std::min(width, kCoordinateLimit));
    cairo_fill(cr);
    cairo_destroy(cr);
    // If Cairo could not create the surface there are no pixels to read, so nothing is painted;
    // the destroy is still valid then.
    if (cairo_surface_status(coverage) == CAIRO_STATUS_SUCCESS)
        PaintCoverage(coverage, part, colour);
    cairo_surface_destroy(coverage);
}

// x is the layout's left edge and y the baseline of its first line. The layout stays the caller's.
void kivBitmap::DrawLayout(PangoLayout* layout, long x, long y, const kivColor& colour)
{
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // The ink rectangle counts from the layout's top left corner. With y = 100, a baseline 15
    // pixels down and ink.y = 4, top is 85 and the ink starts at row 89.
    const long top = y - pango_layout_get_baseline(layout) / PANGO_SCALE;
    kivRect part;
    if (!OnImage(kivRect(static_cast<int32_t>(Limit(x + ink.x)), static_cast<int32_t>(Limit(top + ink.y)),
                         static_cast<int32_t>(Limit(x + ink.x + ink.width)),
                         static_cast<int32_t>(Limit(top + ink.y + ink.height))),
                 part))
        return;
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, part.width(), part.height());
    cairo_t* cr = cairo_create(coverage);
    // The text is placed relative to the mask's corner; ink outside the mask is cut off by the
    // surface. Only coverage is drawn here, and PaintCoverage brings in the colour.
    cairo_move_to(cr, static_cast<double>(x - part.left), static_cast<double>(top - part.top));
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    if (cairo_surface_status(coverage) == CAIRO_STATUS_SUCCESS)
        PaintCoverage(coverage, part, colour);
    cairo_surface_destroy(coverage);
}

void kivBitmap::DrawNativeText(const char* text, long size, const char*, long x, long y, const kivColor& colour,
                               unsigned long)
{
    penColour = colour;
    PangoLayout* layout = image ? NewTextLayout(text, size, nullptr) : nullptr;
    if (!layout)
        return;
    DrawLayout(layout, x, y, colour);
    g_object_unref(layout);
}

void kivBitmap::DrawNativeText(const char* text, long size, const char* fontName, const kivRect& area,
                               const kivColor& colour, unsigned long flags)
{
    penColour = colour;
    PangoLayout* layout = image ? NewTextLayout(text, size, fontName) : nullptr;
    if (!layout)
        return;
    int textWidth = 0;
    pango_layout_get_pixel_size(layout, &textWidth, nullptr);
    long x = area.left;
    // The low two bits align: 1 centres, 2 sets right, 0 and 3 keep left. A text 30 wide in an
    // area ending at 100 starts at 70 when set right. The area positions the text but does not
    // clip it.
    if ((flags & 3) == 1)
        x = area.middleWidth() - textWidth / 2;
    else if ((flags & 3) == 2)
        x = area.right - textWidth;
    // DrawLayout expects a baseline, so the first line stands size pixels below the area's top.
    DrawLayout(layout, x, area.top + size, colour);
    g_object_unref(layout);
}
