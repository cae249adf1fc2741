// Mouse events travel down the tree, to the child that holds the mouse focus or else to
// the topmost child under the pointer, the point converted into each child's own
// coordinates; hits travel up, each ancestor learning the item name of its child on
// the path. Event-loop thread only.
#include "kivUbo.h"

#include "kivNotificationList.h"
#include "kivUiBehaviour.h"
#include "kivUiEventLoopControl.h"

namespace
{
constexpr unsigned long kNotifyHit = kivCode("iHit");
constexpr unsigned long kNotifyWheel = kivCode("whee");
constexpr unsigned long kNotifySetFocus = kivCode("sFoc");
constexpr unsigned long kNotifyReleaseFocus = kivCode("rFoc");
constexpr unsigned long kItemClose = kivCode("clos");
constexpr unsigned long kItemQuit = kivCode("quit");
constexpr long kNoItemHit = -1;

using PointHandler = void (kivUbo::*)(const kivPoint&);

// The point from the parent's coordinates into the object's own, then the plain form.
void FromParent(kivUbo& ubo, const kivPoint& parentPoint, PointHandler handler)
{
    kivPoint own;
    ubo.CopyAndAdaptToMe(parentPoint, own);
    (ubo.*handler)(own);
}

// Every child in list order hears an event that was not routed to it, while some
// object below asked for such events. By position: a handler may change the list.
void PassUnfocused(kivUbo& ubo, const kivPoint& point, PointHandler handler)
{
    if (ubo.GetUnfocusedListeners() < 1)
        return;
    for (long i = 0; i < ubo.GetCount(); ++i)
        (ubo.GetItemIndex(i)->*handler)(point);
}

// Whether a press at the point (in the parent's coordinates) can land on the child:
// edges count as inside.
bool CanBeFoundAt(kivUbo& child, const kivPoint& point)
{
    return child.CanClick() && child.IsVisible() && child.GetGloBounds().contains(point);
}

// With 'exhm': every clickable child under the pointer, topmost first, until one takes
// the mouse focus (focus is the owner's focus child, watched as the presses go).
void PressEveryChildUnder(kivUbo& owner, kivUbo* const& focus, const kivPoint& point)
{
    for (long i = owner.GetCount() - 1; i >= 0 && !focus; --i)
    {
        if (i >= owner.GetCount())
            continue; // a handler removed children above this one
        kivUbo* child = owner.GetItemIndex(i);
        if (CanBeFoundAt(*child, point))
            child->OnMouseDownFromParent(point);
    }
}

// The focus child while the parent still lists it; a child moved away or exited while
// it held the mouse would otherwise keep every later event of the window.
kivUbo* ListedOrDropped(kivUbo*& focus, const kivUbo& owner)
{
    if (focus && !owner.HasItemRef(focus))
        focus = nullptr;
    return focus;
}
}

void kivUbo::OnBehaveHit()
{
    if (behaviour && behaviour->OnHit())
        return;
    OnHit();
}

// A hit from an object that its parent no longer lists goes nowhere: the parent's list
// decides what the index means.
void kivUbo::OnHit()
{
    if (!parent)
        return;
    SendNotification(kNotifyHit);
    // A subscriber may have taken this object out of the tree meanwhile.
    kivUbo* up = parent;
    if (!up || !up->HasItemRef(this))
        return;
    up->Acquire(); // a handler may close the parent
    up->currentItemHit = index;
    up->OnHit(index);
    up->currentItemHit = kNoItemHit;
    up->Release();
}

void kivUbo::OnHit(long childIndex)
{
    const bool known = childIndex >= 0 && childIndex < GetCount();
    kivUbo* child = known ? children[static_cast<size_t>(childIndex)] : nullptr;
    if (child && child->GetSignature() != 0)
        OnHitName(child->GetSignature());
    OnHit();
}

void kivUbo::OnHitName(unsigned long name)
{
    if (name == kItemClose)
    {
        Destroy();
        return;
    }
    if (name != kItemQuit)
        return;
    if (auto* loop = dynamic_cast<kivUiEventLoopControl*>(GetWindowManager()))
        loop->Shutdown();
}

long kivUbo::GetCurrentItemHit()
{
    return currentItemHit;
}

kivUbo* kivUbo::GetCurrentItemHitRef()
{
    return GetItemIndex(currentItemHit);
}

void kivUbo::SimulateHit()
{
    if (behaviour)
        behaviour->SimulateHit();
}

void kivUbo::OnMouseDown(const kivPoint& point)
{
    if (behaviour && behaviour->OnMouseClickDown(point))
        return;
    if (kivUbo* focused = ListedOrDropped(focusChild, *this))
        focused->OnMouseDownFromParent(point);
    else if (everyHit)
        PressEveryChildUnder(*this, focusChild, point);
    else if (kivUbo* child = FindContaining(point))
        child->OnMouseDownFromParent(point);
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseDownFromParent);
}

void kivUbo::OnMouseUp(const kivPoint& point)
{
    if (behaviour && behaviour->OnMouseClickUp(point))
        return;
    if (kivUbo* focused = ListedOrDropped(focusChild, *this))
        focused->OnMouseUpFromParent(point);
    else if (kivUbo* child = FindContaining(point))
        child->OnMouseUpFromParent(point);
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseUpFromParent);
}

// Moves and drags reach only the child that holds the mouse focus.
void kivUbo::OnMouseMoved(const kivPoint& point)
{
    if (behaviour && behaviour->OnMouseMove(point))
        return;
    if (kivUbo* focused = ListedOrDropped(focusChild, *this))
        focused->OnMouseMovedFromParent(point);
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseMovedFromParent);
}

void kivUbo::OnMouseDragged(const kivPoint& point)
{
    if (behaviour && behaviour->OnMouseClickMove(point))
        return;
    if (kivUbo* focused = ListedOrDropped(focusChild, *this))
        focused->OnMouseDraggedFromParent(point);
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseDraggedFromParent);
}

void kivUbo::OnMouseWheel(const kivPoint& point, long delta)
{
    if (behaviour && behaviour->OnMouseWheel(point, delta))
        return;
    // A scrolling list hears the wheel over its view this way.
    if (kivNotificationList* listeners = GetNotificationList())
        listeners->Send(kNotifyWheel, static_cast<unsigned long>(delta));
    kivUbo* target = ListedOrDropped(focusChild, *this);
    if (!target)
        target = FindContaining(point);
    if (target)
        target->OnMouseWheelFromParent(point, delta);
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

void kivUbo::OnUnfocusedMouseMoved(const kivPoint& point)
{
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseMovedFromParent);
}

void kivUbo::OnUnfocusedMouseDragged(const kivPoint& point)
{
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseDraggedFromParent);
}

void kivUbo::OnUnfocusedMouseUp(const kivPoint& point)
{
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseUpFromParent);
}

void kivUbo::OnUnfocusedMouseDown(const kivPoint& point)
{
    PassUnfocused(*this, point, &kivUbo::OnUnfocusedMouseDownFromParent);
}

void kivUbo::OnMouseUpFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnMouseUp);
}

void kivUbo::OnMouseDownFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnMouseDown);
}

void kivUbo::OnMouseMovedFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnMouseMoved);
}

void kivUbo::OnMouseDraggedFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnMouseDragged);
}

void kivUbo::OnUnfocusedMouseDownFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnUnfocusedMouseDown);
}

void kivUbo::OnUnfocusedMouseUpFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnUnfocusedMouseUp);
}

void kivUbo::OnUnfocusedMouseMovedFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnUnfocusedMouseMoved);
}

void kivUbo::OnUnfocusedMouseDraggedFromParent(const kivPoint& point)
{
    FromParent(*this, point, &kivUbo::OnUnfocusedMouseDragged);
}

void kivUbo::OnMouseWheelFromParent(const kivPoint& point, long delta)
{
    kivPoint own;
    CopyAndAdaptToMe(point, own);
    OnMouseWheel(own, delta);
}

kivUbo* kivUbo::FindContaining(const kivPoint& point)
{
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (*child && CanBeFoundAt(**child, point))
            return *child;
    return nullptr;
}

void kivUbo::UnfocusedEventsActivate()
{
    for (kivUbo* at = this; at; at = at->parent)
        ++at->unfocusedListeners;
}

// A deactivation without its activation stops at 0 rather than hiding a later one.
void kivUbo::UnfocusedEventsDeactivate()
{
    for (kivUbo* at = this; at; at = at->parent)
        if (at->unfocusedListeners > 0)
            --at->unfocusedListeners;
}

// The mouse focus: the chain of focus children from the root down to the object that
// captured the mouse, so drags and the release follow it wherever the pointer goes.
void kivUbo::SetFocus()
{
    if (parent)
        parent->SetFocus(this);
}

void kivUbo::SetFocus(kivUbo* child)
{
    if (!child)
    {
        ReleaseFocus();
        return;
    }
    SetFocus();
    if (!HasItemRef(child))
        return;
    focusChild = child;
    child->SendNotification(kNotifySetFocus);
}

void kivUbo::ReleaseFocus()
{
    if (parent)
        parent->ReleaseFocus();
    focusChild = nullptr;
    SendNotification(kNotifyReleaseFocus);
}

kivUbo* kivUbo::GetFocus()
{
    return focusChild;
}

bool kivUbo::HasFocus(kivUbo* child)
{
    return child && child == focusChild;
}
