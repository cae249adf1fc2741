/*
 * Shows one line of a text of several lines and lets the mouse drag through them. Pressing takes
 * the focus, dragging turns vertical movement into line steps, and releasing gives the focus back.
 * SetAttribute supplies the lines; SetValue picks the one shown.
 */
#include "kivUiSystemRollingText.h"

#include <algorithm>

namespace
{
constexpr unsigned long kContent = kivCode("cont");
constexpr int32_t kPixelsPerLine = 2;
}

unsigned long kivUiSystemRollingText::GetName() const
{
    return kivCode("iSrx");
}

void kivUiSystemRollingText::OnMouseDown(const kivPoint& point)
{
    SetFocus();
    lastPoint = point;
}

// Movements shorter than a line add up: the last point stays until a line is passed.
void kivUiSystemRollingText::OnMouseDragged(const kivPoint& point)
{
    // Also keeps the clamp below valid, whose upper bound would be -1 without lines.
    if (lineCount <= 0)
        return;
    // Upward movement goes forward: from v 100 to 95 is 5 / 2 = 2 lines on. One pixel gives 0
    // either way, as division rounds towards zero.
    const int32_t lines = (lastPoint.v - point.v) / kPixelsPerLine;
    if (lines == 0)
        return;
    // Added in 64 bits so that the sum cannot overflow before it is clamped.
    const int64_t moved = static_cast<int64_t>(currentLine) + lines;
    currentLine = static_cast<int32_t>(std::clamp<int64_t>(moved, 0, lineCount - 1));
    SetValue(currentLine);
    OnHit();
    lastPoint = point;
}

void kivUiSystemRollingText::OnMouseUp(const kivPoint&)
{
    ReleaseFocus();
}

void kivUiSystemRollingText::SetValue(long newValue)
{
    if (newValue < 0 || newValue >= lineCount)
        return;
    currentLine = static_cast<int32_t>(newValue);
    SetText(lines.Line(newValue));
}

long kivUiSystemRollingText::GetValue()
{
    return currentLine;
}

bool kivUiSystemRollingText::SetAttribute(unsigned long code, const kivText& value)
{
    if (code != kContent)
        return kivUiSystemStaticText::SetAttribute(code, value);
    lines = value;
    lineCount = static_cast<int32_t>(std::min<long>(lines.LinesCount(), INT32_MAX));
    return true;
}
