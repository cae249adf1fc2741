// Hits, mouse routing and the mouse focus: simple bodies for now, routed by the input
// side.
#include "kivUbo.h"

void kivUbo::OnHit()
{
}

void kivUbo::OnHit(long)
{
}

void kivUbo::OnHitName(unsigned long)
{
}

long kivUbo::GetCurrentItemHit()
{
    return currentItemHit;
}

kivUbo* kivUbo::GetCurrentItemHitRef()
{
    return GetItemIndex(currentItemHit);
}

void kivUbo::OnMouseMoved(const kivPoint&)
{
}

void kivUbo::OnMouseDragged(const kivPoint&)
{
}

void kivUbo::OnMouseUp(const kivPoint&)
{
}

void kivUbo::OnMouseDown(const kivPoint&)
{
}

void kivUbo::OnMouseEnter()
{
}

void kivUbo::OnMouseLeave()
{
}

bool kivUbo::OnMouseMovedHandled(const kivPoint&)
{
    return false;
}

void kivUbo::OnMouseWheel(const kivPoint&, long)
{
}

void kivUbo::OnUnfocusedMouseMoved(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseDragged(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseUp(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseDown(const kivPoint&)
{
}

void kivUbo::SetFocus()
{
}

void kivUbo::SetFocus(kivUbo*)
{
}

void kivUbo::ReleaseFocus()
{
}

kivUbo* kivUbo::GetFocus()
{
    return focusChild;
}

bool kivUbo::HasFocus(kivUbo* child)
{
    return child && child == focusChild;
}

void kivUbo::OnBehaveHit()
{
}

void kivUbo::SimulateHit()
{
}

void kivUbo::OnMouseUpFromParent(const kivPoint&)
{
}

void kivUbo::OnMouseDownFromParent(const kivPoint&)
{
}

void kivUbo::OnMouseMovedFromParent(const kivPoint&)
{
}

void kivUbo::OnMouseDraggedFromParent(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseDownFromParent(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseUpFromParent(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseMovedFromParent(const kivPoint&)
{
}

void kivUbo::OnUnfocusedMouseDraggedFromParent(const kivPoint&)
{
}

void kivUbo::OnMouseWheelFromParent(const kivPoint&, long)
{
}

kivUbo* kivUbo::FindContaining(const kivPoint&)
{
    return nullptr;
}

void kivUbo::UnfocusedEventsActivate()
{
}

void kivUbo::UnfocusedEventsDeactivate()
{
}
