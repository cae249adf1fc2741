/*
 * Converts between thumb pixels and values on one scale, where pixel 0 stands for min and pixel
 * travel - 1 for max. SetValue goes from value to pixel, while drags and the wheel go through
 * MoveThumb from pixel to value. ComputeTravel sets the scale and has to run again when the range
 * changes.
 */
#include "Widgets/UiScrollBar.h"

#include "kivBitmap.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMinimum = kivCode("min_");
constexpr unsigned long kMaximum = kivCode("max_");
}

void UiScrollBar::OnOpen()
{
    value = 0;
    min = 0;
    max = 100;
    thumb = 0;
    active = true;
    ComputeTravel();
}

void UiScrollBar::ComputeTravel()
{
    kivBitmap* thumbImage = GetFace(kReleasedOff);
    const long thumbHeight = thumbImage ? thumbImage->GetRect().height() : 0;
    // An empty or reversed range gives 0, so a nonzero travel also guarantees that max - min can
    // be divided by.
    travel = max > min ? std::max(0L, GetHeight() - thumbHeight) : 0;
}

void UiScrollBar::SetAttribute(unsigned long code, long newValue)
{
    if (code != kMinimum && code != kMaximum)
    {
        kivUiBitmapImage::SetAttribute(code, newValue);
        return;
    }
    (code == kMinimum ? min : max) = newValue;
    ComputeTravel();
    Invalidate();
    kivUbo::SetAttribute(code, newValue);
}

void UiScrollBar::SetValue(long newValue)
{
    // The upper bound is raised to min when max is lower, because std::clamp needs ordered bounds.
    value = std::clamp(newValue, min, std::max(min, max));
    if (travel == 0)
        return;
    // With travel 180 and a range of 0 to 100, value 50 lands on pixel 50 * 179 / 100 = 89.
    const long pixel = std::clamp((value - min) * (travel - 1) / (max - min), 0L, travel - 1);
    if (pixel == thumb)
        return;
    thumb = pixel;
    Invalidate();
}

long UiScrollBar::GetValue()
{
    return value;
}

void UiScrollBar::SetActive(bool newActive)
{
    active = newActive;
    Invalidate();
}

bool UiScrollBar::CanClick()
{
    return true;
}

// A press on the track does not move the thumb: only dragging does.
void UiScrollBar::OnMouseDown(const kivPoint& point)
{
    if (!CanMove())
        return;
    SetFocus();
    pressY = point.v;
    thumbAtPress = thumb;
}

void UiScrollBar::OnMouseDragged(const kivPoint& point)
{
    if (!CanMove())
        return;
    MoveThumb(point.v - pressY + thumbAtPress);
}

void UiScrollBar::OnMouseUp(const kivPoint&)
{
    // Not guarded by CanMove, so a bar made inactive during a drag still lets the mouse go.
    ReleaseFocus();
}

void UiScrollBar::OnMouseWheel(const kivPoint&, long delta)
{
    if (!CanMove())
        return;
    MoveThumb(thumb - delta);
}

// With a travel of one pixel the thumb has nowhere to go (and no step to divide by).
void UiScrollBar::MoveThumb(long pixel)
{
    if (travel < 2)
        return;
    pixel = std::clamp(pixel, 0L, travel - 1);
    if (pixel == thumb)
        return;
    thumb = pixel;
    Invalidate();
    // Neighbouring pixels can share a value: with travel 180 and 0 to 100, pixels 2 and 3 both
    // give 1, and moving between them reports no hit.
    const long moved = std::clamp(min + (max - min) * pixel / (travel - 1), min, max);
    if (moved == value)
        return;
    value = moved;
    OnHit();
}

// The thumb hangs from the top-left, moved down by its position.
void UiScrollBar::OnUpdate(const kivRect& area)
{
    kivBitmap* thumbImage = GetFace(kReleasedOff);
    if (!thumbImage || travel < 1 || !active)
        return;
    kivRect placed(thumbImage->GetRect());
    placed.offset(0, static_cast<int32_t>(thumb));
    DrawBitmap(thumbImage, thumbImage->GetRect(), placed, area);
}
}
