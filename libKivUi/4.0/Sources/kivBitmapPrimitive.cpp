// Drawing commands (kivGraphicPrimitive) on a kivBitmap.
#include "kivBitmap.h"

#include "kivGraphicPrimitive.h"

// Carries out one command by passing it to the matching Draw method. A null primitive or an
// unlisted kind paints nothing, though the latter still updates the pen colour.
void kivBitmap::DrawPrimitive(kivGraphicPrimitive* primitive)
{
    if (!primitive)
        return;
    const kivRect area = Whole(primitive->rect);
    if (primitive->colour)
        penColour = *primitive->colour;
    // Read after the update above, so a primitive without a colour draws in the last one used.
    const kivColor colour = penColour;
    switch (primitive->kind)
    {
    case kivGraphicPrimitive::kOvalFrame:
        return DrawOval(area, primitive->lineWidth, false, colour);
    case kivGraphicPrimitive::kOvalFill:
        return DrawOval(area, 1, true, colour);
    case kivGraphicPrimitive::kLine:
        // The rectangle's corners serve as the line's end points, so it may run in any direction.
        return DrawLine(area.left, area.top, area.right, area.bottom, colour, primitive->lineWidth);
    case kivGraphicPrimitive::kRectFrame:
        return DrawFrame(colour, &area, primitive->lineWidth);
    default:
        return;
    }
}

void kivBitmap::DrawOvalFrame(const kivColor& colour, const kivRect* area, long width)
{
    kivGraphicPrimitive primitive;
    primitive.kind = kivGraphicPrimitive::kOvalFrame;
    primitive.rect = area;
    // The primitive only borrows these pointers, which is enough because DrawPrimitive finishes
    // before they go out of scope.
    primitive.colour = &colour;
    primitive.lineWidth = width;
    DrawPrimitive(&primitive);
}

void kivBitmap::DrawOvalFill(const kivColor& colour, const kivRect* area)
{
    kivGraphicPrimitive primitive;
    primitive.kind = kivGraphicPrimitive::kOvalFill;
    primitive.rect = area;
    primitive.colour = &colour;
    DrawPrimitive(&primitive);
}
