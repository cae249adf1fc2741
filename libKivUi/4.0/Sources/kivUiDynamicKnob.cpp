/*
 * A knob drawn as a grey disc with a white pointer, turned by dragging up or down. The value is
 * kept from 0 to the maximum, which the attribute max_ sets; user turns report a hit, while
 * SetValue alone does not.
 */
#include "kivUiDynamicKnob.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr long kUnitsPerPixel = 2;
}

void kivUiDynamicKnob::OnUpdate(const kivRect& area)
{
    const kivRect& r = GetLocBounds();
    DrawOvalFill(r, area, kivColor(100, 100, 100, 255));
    // The pointer sweeps 270 degrees clockwise, from 225 at value 0 to -45 at the maximum.
    // Halfway, 50 of 100, it is at 225 - 135 = 90, straight up.
    const long degrees = 225 - value * 270 / maximum;
    const double angle = static_cast<double>(degrees) / 180.0 * 3.14159;
    const long cx = r.middleWidth();
    const long cy = r.middleHeight();
    // A slanted line is not cut to the clip: in a knob too small for a pointer the radii
    // are 0, so that it stays inside.
    const long x = cx + static_cast<long>(std::max(r.width() / 2 - 2, 0) * std::cos(angle));
    // Subtracted because v grows downwards on the screen while the sine grows upwards.
    const long y = cy - static_cast<long>(std::max(r.height() / 2 - 2, 0) * std::sin(angle));
    DrawLine(cx, cy, x, y, area, kivColorWhite(), 1);
    kivUbo::OnUpdate(area);
}

void kivUiDynamicKnob::OnMouseDown(const kivPoint& point)
{
    downPoint = point;
    downValue = value;
    SetFocus();
}

void kivUiDynamicKnob::OnMouseDragged(const kivPoint& point)
{
    // Measured from the press and not from the last move, so rounding or clamping does not build
    // up: 10 pixels up is 20 above the value at the press.
    const long dragged = downValue + kUnitsPerPixel * (static_cast<long>(downPoint.v) - point.v);
    const long turned = std::clamp<long>(dragged, 0, maximum);
    if (turned == value)
        return;
    SetValue(turned);
    OnHit();
}

void kivUiDynamicKnob::OnMouseUp(const kivPoint&)
{
    ReleaseFocus();
}

void kivUiDynamicKnob::SetValue(long newValue)
{
    StoreAndRedraw(value, std::clamp<long>(newValue, 0, maximum));
}

long kivUiDynamicKnob::GetValue()
{
    return value;
}

bool kivUiDynamicKnob::SetAttribute(unsigned long code, const kivText& text)
{
    if (code != kivCode("max_"))
        return kivUbo::SetAttribute(code, text);
    if (!ReadAtLeastOne("Knob maximum", text, maximum))
        return false;
    // Setting the present value again brings it down to the new maximum if it lies above.
    SetValue(value);
    return true;
}
