/*
 * Measures and draws text in one font with Pango. Line and Lines show a layout directly on a cairo
 * context, while Box blends text into a bitmap through a mask of its ink. Both ways get their
 * layouts from LineLayout and WrappedLayout, which look in a cache before making one, so text that
 * was measured can be drawn without being laid out again. Masks have their own cache. The font is
 * fixed at construction, so the keys of both caches leave it out.
 */
#include "kivUiTextPainter.h"

#include "kivBitmap.h"
#include "kivRect.h"
#include "kivText.h"
#include "kivUtf8.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace
{
// Sizes beyond this are taken as this: no text of the interface is larger.
constexpr long kLargestSize = 1000;
// Wrapping widths beyond this (in pixels) are taken as this, so Pango units stay in range.
constexpr int32_t kLargestWidth = 1 << 20;

PangoAlignment AlignmentOf(unsigned long alignment)
{
    if (alignment == 1)
        return PANGO_ALIGN_CENTER;
    return alignment == 2 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
}
}

kivUiTextPainter::kivUiTextPainter(const kivText& family, long size, bool bold, bool italic)
    : font(pango_font_description_new()),
      pangoContext(pango_font_map_create_context(pango_cairo_font_map_get_default()))
{
    pango_font_description_set_family(font, family.c_text());
    // An absolute size is in device units, not points. Sizes of 0 or less count as 1, and 5000
    // counts as 1000.
    pango_font_description_set_absolute_size(font,
                                             static_cast<double>(std::clamp(size, 1L, kLargestSize)) * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
}

kivUiTextPainter::~kivUiTextPainter()
{
    g_object_unref(pangoContext);
    pango_font_description_free(font);
}

PangoLayout* kivUiTextPainter::NewLayout(const kivText& text) const
{
    gchar* utf8 = kivTextAsUtf8(text.c_text());
    // The conversion can fail, so callers of NewLayout must expect null.
    if (!utf8)
        return nullptr;
    PangoLayout* layout = pango_layout_new(pangoContext);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8, -1);
    // The layout has its own copy of the text by now.
    g_free(utf8);
    return layout;
}

PangoLayout* kivUiTextPainter::LineLayout(const kivText& text) const
{
    // Width and alignment do not matter to a single line and are fixed at 0; the false keeps the
    // key apart from those of wrapped layouts.
    kivUiTextLayouts::Key key{text.c_text(), false, 0, 0};
    if (PangoLayout* kept = layouts.Find(key))
        return kept;
    PangoLayout* layout = NewLayout(text);
    if (!layout)
        return nullptr;
    // Line breaks in the text are shown as a symbol instead of starting a new line.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // The cache takes over the layout; callers only borrow the pointer and must not release it.
    return layouts.Keep(std::move(key), std::unique_ptr<PangoLayout, kivUiTextLayoutRelease>(layout));
}

PangoLayout* kivUiTextPainter::WrappedLayout(const kivText& text, long width, unsigned long alignment) const
{
    kivUiTextLayouts::Key key{text.c_text(), true, width, alignment};
    if (PangoLayout* kept = layouts.Find(key))
        return kept;
    PangoLayout* layout = NewLayout(text);
    if (!layout)
        return nullptr;
    // A width below 1 is raised to 1, as Pango takes -1 to mean no wrapping. The upper limit gives
    // 1048576 * 1024 = 1073741824, which still fits an int.
    pango_layout_set_width(layout,
                           static_cast<int>(std::min<long>(std::max<long>(width, 1), kLargestWidth)) * PANGO_SCALE);
    // Breaks between words, and inside a word only where it is too long for the line.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, AlignmentOf(alignment));
    return layouts.Keep(std::move(key), std::unique_ptr<PangoLayout, kivUiTextLayoutRelease>(layout));
}

long kivUiTextPainter::Width(const kivText& text) const
{
    PangoLayout* layout = LineLayout(text);
    if (!layout)
        return 0;
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
}

long kivUiTextPainter::LineHeight() const
{
    PangoLayout* layout = LineLayout(kivText("Ag"));
    if (!layout)
        return 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, nullptr, &height);
    return height;
}

void kivUiTextPainter::Line(cairo_t* context, long x, long baseline, const kivRect& clip, const kivText& text,
                            const kivColor& colour) const
{
    PangoLayout* layout = context ? LineLayout(text) : nullptr;
    if (layout)
        Show(context, layout, x, baseline, clip, colour);
}

bool kivUiTextPainter::NeedsLines(const kivText& text, long width) const
{
    // Alignment does not change the number of lines, so 0 serves for all; Lines can reuse this
    // layout when it draws left-aligned at the same width.
    PangoLayout* layout = WrappedLayout(text, width, 0);
    // Line breaks in the text count as well as wrapped lines.
    return layout && pango_layout_get_line_count(layout) > 1;
}

void kivUiTextPainter::Lines(cairo_t* context, const kivRect& box, long baseline, const kivRect& clip,
                             unsigned long alignment, const kivText& text, const kivColor& colour) const
{
    // Wrapped to the width of the whole box and not of the clip, so that a partial repaint breaks
    // the lines at the same places.
    PangoLayout* layout = context ? WrappedLayout(text, box.width(), alignment) : nullptr;
    if (!layout)
        return;
    kivRect inside(box);
    inside.IntersectWith(clip);
    Show(context, layout, box.left, baseline, inside, colour);
}

void kivUiTextPainter::Show(cairo_t* context, PangoLayout* layout, long x, long baseline, const kivRect& clip,
                            const kivColor& colour)
{
    // Keeps the clip and colour set here from staying on the caller's context.
    cairo_save(context);
    cairo_rectangle(context, clip.left, clip.top, clip.width(), clip.height());
    cairo_clip(context);
    cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    // Pango draws from the top of the layout, so the first line's baseline is taken off: for a
    // baseline of 40 and a layout baseline of 12288 units, the top is at 40 - 12 = 28. The
    // whole-number division drops part pixels.
    cairo_move_to(context, static_cast<double>(x),
                  static_cast<double>(baseline) - pango_layout_get_baseline(layout) / PANGO_SCALE);
    pango_cairo_show_layout(context, layout);
    cairo_restore(context);
}

// The text is rendered white on black into a mask of the inked part of the painted part,
// whose brightness then lays the colour over the target's pixels.
void kivUiTextPainter::Box(kivBitmap& target, const kivRect& box, const kivRect& clip, unsigned long alignment,
                           const kivText& text, const kivColor& colour)
{
    kivRect part(box);
    part.IntersectWith(clip);
    part.IntersectWith(target.GetRect());
    if (part.width() < 1 || part.height() < 1)
        return;
    kivRect partInBox(part);
    partInBox.offset(-box.left, -box.top);
    // The part is keyed relative to the box and the colour is left out, so the same text in a
    // moved box or another colour finds the same mask.
    kivUiTextMasks::Key key{text.c_text(), box.width(), box.height(), partInBox, alignment};
    kivUiTextMask* mask = masks.Find(key);
    if (!mask)
    {
        std::unique_ptr<kivUiTextMask> made = NewMask(box, part, alignment, text);
        if (!made)
            return;
        mask = masks.Keep(std::move(key), std::move(made));
    }
    // Text without visible ink has an empty mask, which is kept like others so that it need not be
    // worked out again.
    if (mask->inked.width() < 1 || mask->inked.height() < 1)
        return;
    // The target's fine rendition takes the text from the mask's.
    if (target.GetFineRendition() && !mask->bitmap.GetFineRendition())
    {
        auto fine = std::make_unique<kivBitmap>();
        PangoLayout* layout = WrappedLayout(text, box.width(), alignment);
        // Rendered at twice the size over the same ink; if this fails, the plain mask is still
        // used.
        if (layout && RenderInk(*fine, layout, box, part, mask->inked, 2))
            mask->bitmap.SetFineRendition(fine.release());
    }
    // The ink is measured from the corner of the part, so adding that corner gives its place in
    // the target.
    kivRect inked(mask->inked);
    inked.offset(part.left, part.top);
    target.CopyBlendColorized(&mask->bitmap, nullptr, &inked, colour);
}

std::unique_ptr<kivUiTextMask> kivUiTextPainter::NewMask(const kivRect& box, const kivRect& part,
                                                         unsigned long alignment, const kivText& text) const
{
    PangoLayout* layout = WrappedLayout(text, box.width(), alignment);
    if (!layout)
        return nullptr;
    // The ink, a pixel wider all round for the edges' antialiasing, in the part's coordinates.
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    auto mask = std::make_unique<kivUiTextMask>();
    kivRect& inked = mask->inked;
    // Ink at x 2 with a width of 30 becomes 1 to 33.
    inked.set(ink.x - 1, ink.y - 1, ink.x + ink.width + 1, ink.y + ink.height + 1);
    // From the layout's coordinates to the part's: with the box at 10 and the part at 15, the ink
    // moves 5 to the left.
    inked.offset(box.left - part.left, box.top - part.top);
    inked.IntersectWith(kivRect(0, 0, part.width(), part.height()));
    if (ink.width < 1 || ink.height < 1 || inked.width() < 1 || inked.height() < 1)
    {
        inked.Zero(); // nothing to blend
        return mask;
    }
    // A failure returns null, which Box does not keep, so a later call tries again; an empty mask,
    // in contrast, is a valid result.
    if (!RenderInk(mask->bitmap, layout, box, part, inked, 1))
        return nullptr;
    return mask;
}

bool kivUiTextPainter::RenderInk(kivBitmap& into, PangoLayout* layout, const kivRect& box, const kivRect& part,
                                 const kivRect& inked, int scale) const
{
    if (!into.CreateBitmap(static_cast<long>(scale) * inked.width(), static_cast<long>(scale) * inked.height(), false))
        return false;
    into.FillBlackAlphaOpaque();
    cairo_surface_t* raster = into.GetNativeBitmapRef();
    // Tells cairo that the pixels may have been changed outside it.
    cairo_surface_mark_dirty(raster);
    cairo_t* cr = cairo_create(raster);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Puts the corner of the ink at the bitmap's origin. The scale is already set, so these
    // distances stay in unscaled pixels.
    cairo_move_to(cr, box.left - part.left - inked.left, box.top - part.top - inked.top);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    // Finishes cairo's drawing before the pixels are used directly.
    cairo_surface_flush(raster);
    return true;
}
