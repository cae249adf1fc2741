// Redraw requests up the tree and redraws down it. The drawing operations have no
// surface to reach yet: windows and bitmap views paint, and pass-through to them comes
// with the drawing interface.
#include "kivUbo.h"

#include "kivNotificationList.h"

void kivUbo::Invalidate()
{
    Invalidate(localBounds);
}

void kivUbo::Invalidate(const kivRect& area)
{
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

void kivUbo::DrawFill(const kivRect&, const kivRect&, const kivColor&)
{
}

void kivUbo::DrawFrame(const kivRect&, const kivRect&, const kivColor&, long)
{
}

void kivUbo::DrawLine(long, long, long, long, const kivRect&, const kivColor&, long)
{
}

void kivUbo::DrawTextBox(unsigned long, unsigned long, const kivRect&, const kivRect&, const kivText&,
                         const kivColor&)
{
}

void kivUbo::MeasureText(unsigned long, unsigned long, const kivText&, kivPoint& size)
{
    size.set(0, 0);
}

void kivUbo::DrawArc(const kivRect&, const kivRect&, const kivColor&, long, long)
{
}

void kivUbo::DrawBitmap(kivBitmap*, const kivRect&, const kivRect&, const kivRect&)
{
}

void kivUbo::DrawBitmap(kivBitmap*, const kivRect&, const kivRect&, const kivRect&, unsigned long,
                        const kivColor&)
{
}

void kivUbo::DrawNativeText(const kivText&, const kivRect&, const kivRect&)
{
}

void kivUbo::DrawOvalFill(const kivRect&, const kivRect&, const kivColor&)
{
}

void kivUbo::DrawOvalFrame(const kivRect&, const kivRect&, const kivColor&, long)
{
}

void kivUbo::DrawPrimitive(kivGraphicPrimitive*)
{
}
