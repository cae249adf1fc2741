/*
 * Paints filled rectangles, frames, straight lines and ovals on a cairo context borrowed between
 * Begin and End. End sets the context to null, and from then on the drawing calls and PushClip
 * return without painting. Frames and ovals share Ring, which takes the outline to trace as a
 * function. A PushClip that returns true has to be matched by one PopClip.
 */
#include "kivUiCairoPainter.h"

#include "kivRect.h"

#include <cairo.h>
#include <glib.h>

#include <algorithm>

namespace
{
bool HasArea(const kivRect& area)
{
    return area.width() > 0 && area.height() > 0;
}

void AddRectangle(cairo_t* context, const kivRect& area)
{
    cairo_rectangle(context, area.left, area.top, area.width(), area.height());
}

void AddOval(cairo_t* context, const kivRect& area)
{
    // The unit circle is moved and stretched into the area: one 10 wide and 6 high at (0, 0) gets
    // centre (5, 3) and radii 5 and 3. Restoring drops the scale but keeps the path.
    cairo_save(context);
    cairo_translate(context, area.left + area.width() / 2.0, area.top + area.height() / 2.0);
    cairo_scale(context, area.width() / 2.0, area.height() / 2.0);
    // Without a new sub-path, a line would join the inner oval to the end of the outer one.
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, 2 * G_PI);
    cairo_restore(context);
}
}

void kivUiCairoPainter::Begin(cairo_t* newContext)
{
    context = newContext;
}

void kivUiCairoPainter::End()
{
    context = nullptr;
}

void kivUiCairoPainter::Fill(const kivRect& area, const kivColor& colour)
{
    if (!context || !HasArea(area))
        return;
    UseColour(colour);
    AddRectangle(context, area);
    cairo_fill(context);
}

void kivUiCairoPainter::Frame(const kivRect& area, const kivColor& colour, long lineWidth)
{
    Ring(area, colour, lineWidth, false, AddRectangle);
}

void kivUiCairoPainter::Line(long x1, long y1, long x2, long y2, const kivColor& colour, long lineWidth)
{
    if (!context || lineWidth < 1)
        return;
    UseColour(colour);
    // Going left to right leaves only two hulls to tell apart, by the sign of the slope.
    if (x2 < x1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The shape the square pen sweeps: the hull of its squares at the two ends.
    const double w = static_cast<double>(lineWidth);
    const double ax = x1, ay = y1, bx = x2, by = y2;
    // From (0, 0) to (10, 5) with width 2 the corners are (0, 0), (2, 0), (12, 5), (12, 7), (10,
    // 7) and (0, 2).
    if (by >= ay)
    {
        cairo_move_to(context, ax, ay);
        cairo_line_to(context, ax + w, ay);
        cairo_line_to(context, bx + w, by);
        cairo_line_to(context, bx + w, by + w);
        cairo_line_to(context, bx, by + w);
        cairo_line_to(context, ax, ay + w);
    }
    else
    {
        cairo_move_to(context, ax, ay);
        cairo_line_to(context, bx, by);
        cairo_line_to(context, bx + w, by);
        cairo_line_to(context, bx + w, by + w);
        cairo_line_to(context, ax + w, ay + w);
        cairo_line_to(context, ax, ay + w);
    }
    cairo_close_path(context);
    cairo_fill(context);
}

void kivUiCairoPainter::Oval(const kivRect& area, const kivColor& colour, long lineWidth, bool filled)
{
    Ring(area, colour, lineWidth, filled, AddOval);
}

// The shape, less the same shape inset by the line width unless filled (or too small).
void kivUiCairoPainter::Ring(const kivRect& area, const kivColor& colour, long lineWidth, bool filled,
                             void (*addShape)(cairo_t*, const kivRect&))
{
    if (!context || lineWidth < 1 || !HasArea(area))
        return;
    UseColour(colour);
    kivRect inner(area);
    // The limit keeps the cast in range; an inset as large as the width leaves no inner shape.
    inner.inset(static_cast<int32_t>(std::min<long>(lineWidth, area.width())));
    cairo_save(context);
    // Whole pixels, as the bitmaps' shapes paint.
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    // Both outlines run the same way round, so the winding rule would fill the hole as well.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    addShape(context, area);
    if (!filled && HasArea(inner))
        addShape(context, inner);
    cairo_fill(context);
    cairo_restore(context);
}

bool kivUiCairoPainter::PushClip(const kivRect& clip)
{
    // On false nothing was saved, so the caller must not call PopClip.
    if (!context || !HasArea(clip))
        return false;
    cairo_save(context);
    AddRectangle(context, clip);
    cairo_clip(context);
    return true;
}

void kivUiCairoPainter::PopClip()
{
    if (context)
        cairo_restore(context);
}

void kivUiCairoPainter::UseColour(const kivColor& colour)
{
    currentColour = colour;
    cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}
