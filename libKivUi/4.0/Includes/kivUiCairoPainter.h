#pragma once
#include "kivColor.h"

typedef struct _cairo cairo_t;
class kivRect;

// The pen of a native surface: paints on the Cairo context of the draw that runs now,
// in the surface's own pixels, and keeps the last colour painted with as the current
// colour. Outside a draw (no context) every operation paints nothing. Colours are
// painted opaque: their alpha byte is not used. UI thread only.
class kivUiCairoPainter
{
public:
    // The context stays the caller's; End forgets it before the draw returns.
    void Begin(cairo_t* context);
    void End();
    bool IsPainting() const { return context != nullptr; }
    cairo_t* GetContext() const { return context; }

    const kivColor& GetCurrentColour() const { return currentColour; }
    void Fill(const kivRect& area, const kivColor& colour);
    // A frame lineWidth pixels thick inside the rectangle; a rectangle too small for
    // the frame is filled. Nothing for a width below 1.
    void Frame(const kivRect& area, const kivColor& colour, long lineWidth);
    // A square pen lineWidth pixels wide whose top-left corner moves from (x1, y1) to
    // (x2, y2): both end points are painted. Nothing for a width below 1.
    void Line(long x1, long y1, long x2, long y2, const kivColor& colour, long lineWidth);
    // The oval inscribed in the rectangle, filled, or as a ring lineWidth pixels thick
    // inside it (filled when too small for the ring; nothing for a width below 1).
    void Oval(const kivRect& area, const kivColor& colour, long lineWidth, bool filled);
    // What is painted until PopClip stays within the clip; false, and nothing to pop,
    // outside a draw or for a clip of no area (then nothing is to be painted).
    bool PushClip(const kivRect& clip);
    void PopClip();

private:
    void UseColour(const kivColor& colour);
    void Ring(const kivRect& area, const kivColor& colour, long lineWidth, bool filled,
              void (*addShape)(cairo_t*, const kivRect&));

    cairo_t* context = nullptr;
    kivColor currentColour{0, 0, 0, 255};
};
