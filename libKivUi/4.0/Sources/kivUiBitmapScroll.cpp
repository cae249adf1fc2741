/*
 * Slides a thumb bitmap along a bar. The behaviour's display value is the thumb's offset in
 * pixels, limited to the free length of the bar, while SetValue and GetValue use its user value.
 * OnUpdate places the thumb rectangle, and OnMouseDown tests presses against it, so the thumb can
 * be grabbed only after it has been drawn.
 */
#include "kivUiBitmapScroll.h"

#include "kivBitmap.h"
#include "kivUiBehaviourSmoothDragger.h"

#include <algorithm>

unsigned long kivUiBitmapScroll::GetName() const
{
    return kivCode("iBsc");
}

kivUiBehaviour* kivUiBitmapScroll::NewBehaviour()
{
    return new kivUiBehaviourSmoothDragger;
}

// A thumb longer than the bar has no travel: the range stays 0 .. 0.
void kivUiBitmapScroll::RecalcDisplayRange()
{
    kivBitmap* face = GetFace(kReleasedOff);
    kivUiBehaviour* behaviour = GetBehaviour();
    if (!face || !behaviour)
        return;
    const kivRect& bounds = GetLocBounds();
    // A square bar counts as horizontal.
    vertical = bounds.width() < bounds.height();
    // A bar 200 wide with a thumb 30 wide gives a range of 0 to 170.
    const long range = vertical ? bounds.height() - face->GetRect().height() : bounds.width() - face->GetRect().width();
    behaviour->SetDisplayMin(0);
    behaviour->SetDisplayMax(std::max(range, 0L));
}

void kivUiBitmapScroll::OnBoundsChanged()
{
    RecalcDisplayRange();
    kivUiBitmapImage::OnBoundsChanged();
}

void kivUiBitmapScroll::SetBounds(const kivRect& newBounds)
{
    // Compared before the base call, which replaces the bounds. A pure move keeps the range.
    const bool resized = !GetLocBounds().isEqualSize(newBounds);
    kivUiBitmapImage::SetBounds(newBounds);
    if (!resized)
        return;
    RecalcDisplayRange();
    Invalidate();
}

void kivUiBitmapScroll::OnSetFaceBitmap(short index)
{
    // Only the normal face sets the travel, so the other faces leave the range as it is.
    if (index == kReleasedOff)
        RecalcDisplayRange();
}

float kivUiBitmapScroll::GetUserDelta(const kivPoint& point)
{
    const kivPoint& start = gesture.GetStart();
    // Dragging up or to the right raises the value.
    return static_cast<float>(vertical ? start.v - point.v : point.h - start.h);
}

void kivUiBitmapScroll::OnMouseDown(const kivPoint& point)
{
    kivUiBehaviour* behaviour = GetBehaviour();
    // A press on the bar beside the thumb does nothing.
    if (!behaviour || !thumb.contains(point))
        return;
    // Starts from the display value, unlike the rotary, so that the thumb's travel is counted in
    // pixels.
    gesture.Begin(point, behaviour->GetDisplayValue());
    // Set before OnStateChanged, because OnUpdate chooses the face by it.
    pressed = true;
    OnStateChanged();
    SetFocus();
}

void kivUiBitmapScroll::OnMouseDragged(const kivPoint& point)
{
    kivUiBehaviour* behaviour = GetBehaviour();
    // Hits are reported while dragging, as the value changes; the release reports none.
    if (pressed && behaviour && behaviour->SetDisplayValue(gesture.ValueAfter(GetUserDelta(point))))
        OnHit();
}

void kivUiBitmapScroll::OnMouseUp(const kivPoint&)
{
    if (!pressed)
        return;
    pressed = false;
    ReleaseFocus();
    OnStateChanged();
}

void kivUiBitmapScroll::OnMouseWheel(const kivPoint&, long delta)
{
    if (kivUiDragGesture::Wheel(GetBehaviour(), delta))
        OnHit();
}

void kivUiBitmapScroll::OnUpdate(const kivRect& area)
{
    kivBitmap* face = GetFace(pressed ? kPressedOff : kReleasedOff);
    kivUiBehaviour* behaviour = GetBehaviour();
    if (!face || !behaviour)
        return;
    const kivRect& bounds = GetLocBounds();
    const float position = behaviour->GetDisplayValue();
    thumb = face->GetRect();
    // Position 0 is at the bottom of a vertical bar: with a bar of 200, a thumb of 30 and position
    // 50, the thumb's top is at 120.
    if (vertical)
        thumb.offset(0,
                     static_cast<int32_t>(static_cast<float>(bounds.height() - face->GetRect().height()) - position));
    else
        thumb.offset(static_cast<int32_t>(position), 0);
    DrawBitmap(face, face->GetRect(), thumb, area);
}

void kivUiBitmapScroll::SetValue(long value)
{
    if (kivUiBehaviour* behaviour = GetBehaviour())
        behaviour->SetUserValueAsLong(value);
}

long kivUiBitmapScroll::GetValue()
{
    kivUiBehaviour* behaviour = GetBehaviour();
    return behaviour ? behaviour->GetUserValueAsLong() : 0;
}

void kivUiBitmapScroll::SetAttribute(unsigned long code, long value)
{
    if (!gesture.SetAttribute(code, value))
        kivUbo::SetAttribute(code, value);
}
