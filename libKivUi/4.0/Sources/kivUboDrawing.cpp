// Redraw requests up the tree and redraws down it, and the drawing operations, which
// climb from the object that draws to the surface that paints (a window or a bitmap
// view), their rectangles shifted into each parent's coordinates on the way. Without a
// parent they do nothing. Event-loop thread only.
#include "kivUbo.h"

#include "EventLoop.h"
#include "kivGraphicPrimitive.h"
#include "kivNotificationList.h"

#include <algorithm>

namespace
{
// Both rectangles in the parent's coordinates; false without a parent.
bool AdaptToParent(kivUbo& ubo, const kivRect& area, const kivRect& clip, kivRect& areaUp, kivRect& clipUp)
{
    if (!ubo.GetParent())
        return false;
    ubo.CopyAndAdaptToParent(area, areaUp);
    ubo.CopyAndAdaptToParent(clip, clipUp);
    return true;
}

void DrawOval(kivUbo& ubo, unsigned long kind, const kivRect& area, const kivRect& clip, const kivColor& colour,
              long lineWidth)
{
    kivGraphicPrimitive oval;
    oval.kind = kind;
    oval.rect = &area;
    oval.clip = &clip;
    oval.colour = &colour;
    oval.lineWidth = lineWidth;
    ubo.DrawPrimitive(&oval);
}

// One straight line: across is its fixed coordinate, end1 and end2 its ends along it;
// the clip spans low ... high across the line and from ... to along it, its right and
// bottom edges outside. The ends are kept inside the clip's last row or column; false
// when nothing of the line is left.
bool ClipAxisLine(long across, long& end1, long& end2, long low, long high, long from, long to)
{
    if (across < low || across >= high || to <= from || (end1 < from && end2 < from) || (end1 >= to && end2 >= to))
        return false;
    end1 = std::clamp(end1, from, to - 1);
    end2 = std::clamp(end2, from, to - 1);
    return true;
}

// Vertical and horizontal lines are cut to the clip; slanted ones are kept whole.
bool ClipStraightLine(long& x1, long& y1, long& x2, long& y2, const kivRect& clip)
{
    if (x1 == x2)
        return ClipAxisLine(x1, y1, y2, clip.left, clip.right, clip.top, clip.bottom);
    if (y1 == y2)
        return ClipAxisLine(y1, x1, x2, clip.top, clip.bottom, clip.left, clip.right);
    return true;
}
}

void kivUbo::Invalidate()
{
    VOKERI_UI_THREAD_ONLY();
    Invalidate(localBounds);
}

void kivUbo::Invalidate(const kivRect& area)
{
    VOKERI_UI_THREAD_ONLY();
    if (!parent)
        return;
    kivRect visiblePart(area);
    ClipToVisible(visiblePart);
    kivRect inParent;
    CopyAndAdaptToParent(visiblePart, inParent);
    parent->Invalidate(inParent);
}

void kivUbo::ClipToVisible(kivRect& area)
{
    area.IntersectWith(localBounds);
    if (!parent)
        return;
    area.offset(bounds.left, bounds.top);
    parent->ClipToVisible(area);
    area.offset(-bounds.left, -bounds.top);
}

void kivUbo::LockUpdates(bool locked)
{
    if (parent)
        parent->LockUpdates(locked);
}

void kivUbo::DoUpdate()
{
    OnUpdate(localBounds);
}

void kivUbo::OnUpdate(const kivRect& area)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] && children[i]->IsVisible())
            children[i]->OnUpdateFromParent(area);
    if (kivNotificationList* list = GetNotificationList())
        list->Send(kivCode("upda"), reinterpret_cast<unsigned long>(&area));
}

void kivUbo::OnUpdateFromParent(const kivRect& area)
{
    if (!bounds.intersects(area))
        return;
    kivRect covered(area);
    covered.IntersectWith(bounds);
    kivRect own;
    CopyAndAdaptToMe(covered, own);
    OnUpdate(own);
}

void kivUbo::GetWidestDrawable(kivUbo** surface, kivRect* area)
{
    if (drawableSurface || !parent)
    {
        if (surface)
            *surface = this;
        if (area)
            area->copy(localBounds);
        return;
    }
    kivRect inParent;
    parent->GetWidestDrawable(surface, &inParent);
    if (area)
        CopyAndAdaptToMe(inParent, *area);
}

void kivUbo::DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour)
{
    kivRect areaUp, clipUp;
    if (AdaptToParent(*this, area, clip, areaUp, clipUp))
        parent->DrawFill(areaUp, clipUp, colour);
}

void kivUbo::DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth)
{
    kivRect areaUp, clipUp;
    if (AdaptToParent(*this, area, clip, areaUp, clipUp))
        parent->DrawFrame(areaUp, clipUp, colour, lineWidth);
}

void kivUbo::DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour, long lineWidth)
{
    if (!parent || !ClipStraightLine(x1, y1, x2, y2, clip))
        return;
    kivRect clipUp;
    CopyAndAdaptToParent(clip, clipUp);
    parent->DrawLine(x1 + bounds.left, y1 + bounds.top, x2 + bounds.left, y2 + bounds.top, clipUp, colour, lineWidth);
}

void kivUbo::DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                         const kivText& content, const kivColor& colour)
{
    kivRect areaUp, clipUp;
    if (AdaptToParent(*this, area, clip, areaUp, clipUp))
        parent->DrawTextBox(font, flags, areaUp, clipUp, content, colour);
}

// Surfaces measure with their fonts: the request climbs to one; 0 x 0 without.
void kivUbo::MeasureText(unsigned long font, unsigned long flags, const kivText& content, kivPoint& size)
{
    if (!parent)
    {
        size.set(0, 0);
        return;
    }
    parent->MeasureText(font, flags, content, size);
}

void kivUbo::DrawArc(const kivRect& area, const kivRect& clip, const kivColor& colour, long startAngle, long arcAngle)
{
    kivRect areaUp, clipUp;
    if (AdaptToParent(*this, area, clip, areaUp, clipUp))
        parent->DrawArc(areaUp, clipUp, colour, startAngle, arcAngle);
}

// The source stays in the bitmap's own coordinates.
void kivUbo::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip)
{
    kivRect destinationUp, clipUp;
    if (IsVisible() && AdaptToParent(*this, destination, clip, destinationUp, clipUp))
        parent->DrawBitmap(bitmap, source, destinationUp, clipUp);
}

void kivUbo::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                        unsigned long mode, const kivColor& colour)
{
    kivRect destinationUp, clipUp;
    if (IsVisible() && AdaptToParent(*this, destination, clip, destinationUp, clipUp))
        parent->DrawBitmap(bitmap, source, destinationUp, clipUp, mode, colour);
}

void kivUbo::DrawNativeText(const kivText& content, const kivRect& area, const kivRect& clip)
{
    kivRect areaUp, clipUp;
    if (AdaptToParent(*this, area, clip, areaUp, clipUp))
        parent->DrawNativeText(content, areaUp, clipUp);
}

void kivUbo::DrawOvalFill(const kivRect& area, const kivRect& clip, const kivColor& colour)
{
    DrawOval(*this, kivGraphicPrimitive::kOvalFill, area, clip, colour, 1);
}

void kivUbo::DrawOvalFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth)
{
    DrawOval(*this, kivGraphicPrimitive::kOvalFrame, area, clip, colour, lineWidth);
}

// A copy of the record climbs, pointing at converted copies of its rectangles: the
// caller's record keeps pointing at its own.
void kivUbo::DrawPrimitive(kivGraphicPrimitive* primitive)
{
    if (!parent || !primitive)
        return;
    kivGraphicPrimitive up(*primitive);
    kivRect areaUp, clipUp;
    if (primitive->rect)
    {
        CopyAndAdaptToParent(*primitive->rect, areaUp);
        up.rect = &areaUp;
    }
    if (primitive->clip)
    {
        CopyAndAdaptToParent(*primitive->clip, clipUp);
        up.clip = &clipUp;
    }
    parent->DrawPrimitive(&up);
}
