/*
 * Composes its background and children in its own bitmap and copies the changed part to the
 * parent, so that a later parent update can be served from the bitmap without drawing the children
 * again. Invalidate does the composing, and OnUpdate answers the parent. While updates are locked
 * both just note that work is pending, and the last unlock carries it out in one go.
 */
#include "kivUiBitmapViewContainer.h"

#include "EventLoop.h"
#include "kivBitmap.h"

unsigned long kivUiBitmapViewContainer::GetName() const
{
    return kivCode("iBco");
}

void kivUiBitmapViewContainer::Create()
{
    lockCount = 0;
    pendingUpdate = false;
    firstDraw = true;
    kivUiBitmapView::Create();
    // Children are loaded after the base has made the bitmap they draw into.
    childLayout.Load(*this);
}

void kivUiBitmapViewContainer::SetBounds(const kivRect& newBounds)
{
    kivUiBitmapView::SetBounds(newBounds);
    if (IsLocked())
        pendingUpdate = true;
}

void kivUiBitmapViewContainer::Invalidate(const kivRect& area)
{
    VOKERI_UI_THREAD_ONLY();
    if (IsLocked())
    {
        pendingUpdate = true;
        // Areas that arrive during a lock are joined into one, to be composed once at the last
        // unlock.
        dirty.UniteCheckEmpty(area);
        return;
    }
    kivBitmap* bitmap = getViewBitmap();
    if (!bitmap)
        return;
    kivRect part(area);
    // A rendition attached just now has none of the earlier drawing in it, so the whole bitmap is
    // composed rather than the requested part.
    if (RestoreFineRendition())
        part = bitmap->GetRect();
    if (!bitmap->GetRect().contains(part))
        part.IntersectWith(bitmap->GetRect());
    if (part.width() <= 0 || part.height() <= 0)
        return;
    Compose(part);
    // A hidden container still keeps its bitmap up to date; just the copy to the parent is held
    // back.
    if (IsVisible())
        CopyToParent(part);
}

void kivUiBitmapViewContainer::Compose(const kivRect& area)
{
    getViewBitmap()->DrawFill(background, &area);
    // By position: a child's drawing may change the list.
    for (long i = 0; i < GetCount(); ++i)
    {
        kivUbo* child = GetItemIndex(i);
        if (child->IsVisible())
            child->OnUpdateFromParent(area);
    }
}

void kivUiBitmapViewContainer::CopyToParent(const kivRect& area)
{
    kivRect shown(GetLocBounds());
    ClipToVisible(shown);
    // The base version is named on purpose: the inherited kivUiBitmapView::DrawBitmap would copy
    // the bitmap into itself.
    kivUbo::DrawBitmap(getViewBitmap(), area, area, shown);
    // During OnUpdate the parent is already drawing, and invalidating here would ask it for
    // another update.
    if (!updatingForParent)
        kivUbo::Invalidate(area);
}

bool kivUiBitmapViewContainer::HasChilds()
{
    return true;
}

void kivUiBitmapViewContainer::OnUpdate(const kivRect& area)
{
    if (IsLocked())
    {
        pendingUpdate = true;
        return;
    }
    updatingForParent = true;
    // The first update has to compose the bitmap before there is something to copy. Invalidate
    // then does the copy too, by way of CopyToParent.
    if (firstDraw)
    {
        firstDraw = false;
        Invalidate();
    }
    else
        kivUbo::DrawBitmap(getViewBitmap(), area, area, GetLocBounds());
    updatingForParent = false;
}

void kivUiBitmapViewContainer::OffsetToAbsoluteContainer(kivRect&)
{
}

bool kivUiBitmapViewContainer::SetAttribute(unsigned long code, const kivText& value)
{
    return childLayout.SetAttribute(*this, code, value) || kivUiBitmapView::SetAttribute(code, value);
}

bool kivUiBitmapViewContainer::GetAttribute(unsigned long code, kivText& out)
{
    return childLayout.GetAttribute(code, out) || kivUiBitmapView::GetAttribute(code, out);
}

void kivUiBitmapViewContainer::EnumerateAttributeNames(kivText& out)
{
    out.Set(kivUiChildLayout::kAttributeNames);
}

void kivUiBitmapViewContainer::LockUpdates(bool lock)
{
    if (lock)
    {
        // Only the outermost lock starts afresh; an inner one must not lose areas gathered so far.
        // With two locks, the first unlock takes the count from 2 to 1 and draws nothing, the
        // second reaches 0 and draws.
        if (lockCount == 0)
        {
            pendingUpdate = false;
            dirty.Zero();
        }
        ++lockCount;
        return;
    }
    // An unlock without its lock would leave the count below 0, and the next lock
    // would then hold nothing back.
    if (lockCount == 0 || --lockCount != 0 || !pendingUpdate)
        return;
    pendingUpdate = false;
    // SetBounds and OnUpdate set the pending flag without naming an area, so an empty one means
    // that the whole container is due.
    if (dirty.IsEmpty())
        Invalidate();
    else
        Invalidate(dirty);
}

void kivUiBitmapViewContainer::SetBackgroundColor(const kivColor& colour)
{
    background = colour;
}
