/*
 * Runs a GTK scroll bar whose moves are decided here instead of by GTK. Presses, drags and wheel
 * turns arrive through two signal callbacks and become a new value in ChangeBy or OnMouseWheel. A
 * move ends in SetValue and then OnBehaveHit, in that order, so that whoever handles the hit finds
 * the new value in place. The limits come from two attributes through ApplyRange, which works both
 * before and after the native control exists.
 */
#include "kivUiSystemScroll.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

// Plain functions with the signatures GTK expects; the last argument is the kivUiSystemScroll they
// act for.
struct kivUiSystemScroll::Callbacks
{
    static gboolean OnChangeValue(GtkRange* range, GtkScrollType scroll, gdouble proposed, gpointer object);
    static gboolean OnScrollEvent(GtkWidget* widget, GdkEventScroll* event, gpointer object);
};

namespace
{
constexpr unsigned long kMinimum = kivCode("min_");
constexpr unsigned long kMaximum = kivCode("max_");

bool StepsBack(GtkScrollType scroll)
{
    return scroll == GTK_SCROLL_STEP_BACKWARD || scroll == GTK_SCROLL_STEP_UP || scroll == GTK_SCROLL_STEP_LEFT;
}

bool StepsForward(GtkScrollType scroll)
{
    return scroll == GTK_SCROLL_STEP_FORWARD || scroll == GTK_SCROLL_STEP_DOWN || scroll == GTK_SCROLL_STEP_RIGHT;
}

bool PagesBack(GtkScrollType scroll)
{
    return scroll == GTK_SCROLL_PAGE_BACKWARD || scroll == GTK_SCROLL_PAGE_UP || scroll == GTK_SCROLL_PAGE_LEFT;
}

bool PagesForward(GtkScrollType scroll)
{
    return scroll == GTK_SCROLL_PAGE_FORWARD || scroll == GTK_SCROLL_PAGE_DOWN || scroll == GTK_SCROLL_PAGE_RIGHT;
}

// Wheel steps, away from the user positive; 0 for a sideways or unknown scroll.
long WheelSteps(const GdkEventScroll& event)
{
    if (event.direction == GDK_SCROLL_UP)
        return 1;
    if (event.direction == GDK_SCROLL_DOWN)
        return -1;
    if (event.direction != GDK_SCROLL_SMOOTH || event.delta_y == 0)
        return 0;
    // Smooth scrolling counts by its sign alone: a delta_y of -0.2 and one of -3 both make one
    // step.
    return event.delta_y < 0 ? 1 : -1;
}
}

unsigned long kivUiSystemScroll::GetName() const
{
    return kivCode("iSsc");
}

void kivUiSystemScroll::Create()
{
    initialValue = 0;
    ApplyRange();
    kivUiSystemButton::Create();
}

// A scroll bar has no default or cancel keys: its changes come through the GTK range.
void kivUiSystemScroll::AfterSystemControlCreate()
{
}

void kivUiSystemScroll::nativeInstallEventHandlers()
{
    kivUiSystemButton::nativeInstallEventHandlers();
    Connect("change-value", G_CALLBACK(Callbacks::OnChangeValue));
    Connect("scroll-event", G_CALLBACK(Callbacks::OnScrollEvent));
}

void kivUiSystemScroll::OnMouseWheel(const kivPoint&, long delta)
{
    // Turning away from the user moves towards the minimum, ten units a step: from 50, a delta of
    // 1 leads to 40. MoveTo keeps the result within the limits.
    MoveTo(GetValue() - 10 * delta);
}

void kivUiSystemScroll::SetAttribute(unsigned long code, long number)
{
    if (code == kMinimum || code == kMaximum)
    {
        (code == kMinimum ? scrollMinimum : scrollMaximum) = number;
        ApplyRange();
    }
    // The limits go on to the base class too, after they have taken effect here.
    kivUiSystemButton::SetAttribute(code, number);
}

bool kivUiSystemScroll::GetAttribute(unsigned long code, kivText& out)
{
    if (code == kMinimum || code == kMaximum)
    {
        out.Set(code == kMinimum ? scrollMinimum : scrollMaximum);
        return true;
    }
    return kivUiSystemButton::GetAttribute(code, out);
}

void kivUiSystemScroll::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,enab,min_,max_");
}

GtkWidget* kivUiSystemScroll::NewNativeControl()
{
    // The shape at creation decides the direction; a square bar is vertical.
    const GtkOrientation orientation = GetWidth() > GetHeight() ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL;
    GtkAdjustment* adjustment = gtk_adjustment_new(0, minimum, maximum, 1, 1, 0);
    return gtk_scrollbar_new(orientation, adjustment);
}

void kivUiSystemScroll::ShowValue()
{
    GtkWidget* control = native.Get();
    if (!control)
        return;
    Quietly([&] {
        GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(control));
        // A page is a tenth of the range but at least 1, so a range of 0 to 5 still gets a page of
        // 1. The page size of 0 lets the value reach the maximum itself, since GTK stops at the
        // maximum less the page size.
        gtk_adjustment_configure(adjustment, value, minimum, maximum, 1, std::max(1, (maximum - minimum) / 10), 0);
    });
}

// GTK's "change-value", on the UI thread: the user pressed a part of the bar or dragged
// the thumb. The change is made here, never by GTK.
gboolean kivUiSystemScroll::Callbacks::OnChangeValue(GtkRange*, GtkScrollType scroll, gdouble proposed, gpointer object)
{
    auto* self = static_cast<kivUiSystemScroll*>(object);
    // Held until the change is done, because handling the hit may drop other references to the
    // object.
    self->Acquire();
    self->ChangeBy(scroll, proposed);
    self->Release();
    return TRUE;
}

// The wheel over the bar moves it by the framework's rule, not GTK's.
gboolean kivUiSystemScroll::Callbacks::OnScrollEvent(GtkWidget*, GdkEventScroll* event, gpointer object)
{
    auto* self = static_cast<kivUiSystemScroll*>(object);
    const long steps = WheelSteps(*event);
    if (steps == 0)
        return TRUE;
    self->Acquire();
    self->OnMouseWheel(kivPoint(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y)), steps);
    self->Release();
    return TRUE;
}

void kivUiSystemScroll::ChangeBy(int part, double proposed)
{
    const auto scroll = static_cast<GtkScrollType>(part);
    const long page = (maximum - minimum) / 10;
    if (StepsBack(scroll))
        MoveTo(GetValue() - 1);
    else if (StepsForward(scroll))
        MoveTo(GetValue() + 1);
    else if (PagesBack(scroll))
        MoveTo(GetValue() - page);
    else if (PagesForward(scroll))
        MoveTo(GetValue() + page);
    else
    {
        // Other kinds of scroll, such as dragging the thumb, bring their own position, rounded to
        // a whole value: 41.6 becomes 42. Unlike in MoveTo, the hit is reported even if the
        // rounded value is the old one.
        SetValue(std::lround(proposed));
        OnBehaveHit();
    }
}

void kivUiSystemScroll::MoveTo(long proposed)
{
    // std::clamp needs a minimum that is not above the maximum.
    const long next = std::clamp<long>(proposed, minimum, maximum);
    // A move that changes nothing, such as a wheel turn at the end of the bar, reports no hit.
    if (!native.Exists() || next == GetValue())
        return;
    SetValue(next);
    OnBehaveHit();
}

void kivUiSystemScroll::ApplyRange()
{
    // The attributes keep their full long values for reading back, while the range takes them cut
    // to 32 bits: 5000000000 counts as 2147483647 here.
    SetRange(static_cast<int32_t>(std::clamp<long>(scrollMinimum, INT32_MIN, INT32_MAX)),
             static_cast<int32_t>(std::clamp<long>(scrollMaximum, INT32_MIN, INT32_MAX)));
    if (native.Exists())
        SetValue(value);
}
