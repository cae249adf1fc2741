/*
 * Shows children through a window that can be moved over them. The scroll offset, set by commands,
 * is the one piece of state: coordinate conversions towards the parent subtract it, conversions
 * back add it. Drawing calls from children are converted, clipped to this container's bounds and
 * handed to the parent, or dropped if nothing would show.
 */
#include "kivUiScrollableContainer.h"

namespace
{
constexpr unsigned long kScrollX = kivCode("scrX");
constexpr unsigned long kScrollY = kivCode("scrY");
constexpr unsigned long kScrollXY = kivCode("scXY");

bool HasArea(const kivRect& area)
{
    return area.width() > 0 && area.height() > 0;
}
}

unsigned long kivUiScrollableContainer::GetName() const
{
    return kivCode("iCos");
}

// The offsets come as unsigned command words: they are signed pixels.
bool kivUiScrollableContainer::OnCommand(unsigned long command, unsigned long p1, void* p2)
{
    switch (command)
    {
    case kScrollX:
        // The cast brings negative offsets back: the word 0xFFFFFFF6 becomes -10.
        scroll.h = static_cast<int32_t>(p1);
        break;
    case kScrollY:
        scroll.v = static_cast<int32_t>(p1);
        break;
    case kScrollXY:
        // Without a point the offset stays as it was and nothing is redrawn.
        if (!p2)
            return false;
        scroll.set(*static_cast<const kivPoint*>(p2));
        break;
    default:
        return kivUiContainer::OnCommand(command, p1, p2);
    }
    Invalidate();
    return false;
}

void kivUiScrollableContainer::Invalidate()
{
    // The parent is given the container's whole bounds, since a new offset moves the entire
    // content.
    if (kivUbo* up = GetParent())
        up->Invalidate(GetGloBounds());
}

void kivUiScrollableContainer::ClipToVisible(kivRect& area)
{
    // The visible part in content coordinates: with local bounds 0 to 100 and scroll.v 30, rows 30
    // to 130 show. The parent then narrows the area further in its own coordinates.
    kivRect shown(GetLocBounds());
    shown.offset(scroll);
    area.IntersectWith(shown);
    kivUbo* up = GetParent();
    if (!up)
        return;
    kivRect inParent;
    CopyAndAdaptToParent(area, inParent);
    up->ClipToVisible(inParent);
    CopyAndAdaptToMe(inParent, area);
}

// Answers false without a parent, so the drawing methods may use GetParent() unchecked after true.
// Only the clip is cut; the area keeps its full size, so content at the edge is cropped, not
// squeezed.
bool kivUiScrollableContainer::AdaptAndClip(const kivRect& area, const kivRect& clip, kivRect& areaUp, kivRect& clipUp)
{
    if (!GetParent())
        return false;
    CopyAndAdaptToParent(area, areaUp);
    CopyAndAdaptToParent(clip, clipUp);
    clipUp.IntersectWith(GetGloBounds());
    return HasArea(clipUp);
}

void kivUiScrollableContainer::DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area,
                                           const kivRect& clip, const kivText& content, const kivColor& colour)
{
    kivRect areaUp, clipUp;
    if (AdaptAndClip(area, clip, areaUp, clipUp))
        GetParent()->DrawTextBox(font, flags, areaUp, clipUp, content, colour);
}

void kivUiScrollableContainer::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                          const kivRect& clip)
{
    kivRect destinationUp, clipUp;
    if (AdaptAndClip(destination, clip, destinationUp, clipUp))
        GetParent()->DrawBitmap(bitmap, source, destinationUp, clipUp);
}

void kivUiScrollableContainer::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                          const kivRect& clip, unsigned long mode, const kivColor& colour)
{
    kivRect destinationUp, clipUp;
    if (AdaptAndClip(destination, clip, destinationUp, clipUp))
        GetParent()->DrawBitmap(bitmap, source, destinationUp, clipUp, mode, colour);
}

void kivUiScrollableContainer::CopyAndAdaptToParent(const kivRect& in, kivRect& out)
{
    // The base conversion comes first, then the offset: if it puts local row 0 at 100 and scroll.v
    // is 30, the row lands at 70.
    kivUiContainer::CopyAndAdaptToParent(in, out);
    out.offset(-scroll.h, -scroll.v);
}

void kivUiScrollableContainer::CopyAndAdaptToMe(const kivRect& in, kivRect& out)
{
    // Must stay the exact inverse of CopyAndAdaptToParent, as ClipToVisible converts there and
    // back.
    kivUiContainer::CopyAndAdaptToMe(in, out);
    out.offset(scroll);
}

void kivUiScrollableContainer::CopyAndAdaptToParent(const kivPoint& in, kivPoint& out)
{
    kivUiContainer::CopyAndAdaptToParent(in, out);
    out.subtract(scroll.h, scroll.v);
}

void kivUiScrollableContainer::CopyAndAdaptToMe(const kivPoint& in, kivPoint& out)
{
    kivUiContainer::CopyAndAdaptToMe(in, out);
    out.add(scroll);
}
