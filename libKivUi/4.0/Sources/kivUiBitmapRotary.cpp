/*
 * Turns vertical mouse drags and wheel steps into a value and shows it as a film frame. The
 * behaviour holds the value: mouse input changes its user value, and OnStateChanged copies its
 * display value into the film's frame. SetValue and GetValue work on the user value, not on the
 * frame number.
 */
#include "kivUiBitmapRotary.h"

#include "kivUiBehaviourSmoothDragger.h"

namespace
{
constexpr unsigned long kDisabledImage = kivCode("disb");
}

unsigned long kivUiBitmapRotary::GetName() const
{
    return kivCode("iBrt");
}

kivUiBehaviour* kivUiBitmapRotary::NewBehaviour()
{
    return new kivUiBehaviourSmoothDragger;
}

void kivUiBitmapRotary::SetActive(bool active)
{
    StoreEnabled(active);
    Invalidate();
}

bool kivUiBitmapRotary::CanClick()
{
    return IsEnabled();
}

kivBitmap* kivUiBitmapRotary::GetFilm()
{
    // Without a disabled image this is null, and the film is not drawn while the control is
    // disabled.
    return IsEnabled() ? GetFace(kReleasedOff) : disabledImage;
}

void kivUiBitmapRotary::OnMouseDown(const kivPoint& point)
{
    kivUiBehaviour* behaviour = GetBehaviour();
    // The value at the press is kept with the point, so later drags are worked out from the start
    // and not from the previous move.
    gesture.Begin(point, behaviour ? behaviour->GetUserValue() : 0.0f);
    SetFocus();
}

void kivUiBitmapRotary::OnMouseDragged(const kivPoint& point)
{
    DragTo(point);
}

// A release the knob did not see pressed (the press fell beside every widget) turns
// nothing.
void kivUiBitmapRotary::OnMouseUp(const kivPoint& point)
{
    if (!gesture.IsHeld())
        return;
    // Must come before End, because DragTo ignores a gesture that is not held.
    DragTo(point);
    gesture.End();
    ReleaseFocus();
}

void kivUiBitmapRotary::DragTo(const kivPoint& point)
{
    kivUiBehaviour* behaviour = GetBehaviour();
    // A hit is reported only when SetUserValue returns true.
    if (gesture.IsHeld() && behaviour && behaviour->SetUserValue(gesture.ValueAfter(GetUserDelta(point))))
        OnHit();
}

void kivUiBitmapRotary::OnMouseWheel(const kivPoint&, long delta)
{
    if (kivUiDragGesture::Wheel(GetBehaviour(), delta))
        OnHit();
}

float kivUiBitmapRotary::GetUserDelta(const kivPoint& point)
{
    // Vertical coordinates grow downwards, so a drag from 100 up to 80 gives +20.
    return static_cast<float>(gesture.GetStart().v - point.v);
}

void kivUiBitmapRotary::OnStateChanged()
{
    // The base's SetValue is named because it picks the frame; this class's own would write the
    // frame number back as a user value.
    if (kivUiBehaviour* behaviour = GetBehaviour())
        kivUiBitmapFilmImage::SetValue(static_cast<long>(behaviour->GetDisplayValue()));
}

void kivUiBitmapRotary::SetValue(long value)
{
    if (kivUiBehaviour* behaviour = GetBehaviour())
        behaviour->SetUserValueAsLong(value);
}

long kivUiBitmapRotary::GetValue()
{
    kivUiBehaviour* behaviour = GetBehaviour();
    return behaviour ? behaviour->GetUserValueAsLong() : 0;
}

bool kivUiBitmapRotary::SetAttribute(unsigned long code, const kivText& value)
{
    if (code == kDisabledImage)
        disabledImage = BitmapNamed(*this, value);
    return kivUiBitmapFilmImage::SetAttribute(code, value);
}

void kivUiBitmapRotary::SetAttribute(unsigned long code, long value)
{
    if (!gesture.SetAttribute(code, value))
        kivUiBitmapFilmImage::SetAttribute(code, value);
}
