/*
 * Rolls through the lines of a text, one shown at a time, as the mouse is dragged up or down. The
 * attribute code cont fills the lines; a drag moves the current line, shows it through SetValue
 * and reports a hit.
 */
#include "kivUiBitmapTextRolling.h"

#include <algorithm>

namespace
{
constexpr unsigned long kContent = kivCode("cont");
constexpr long kPixelsPerLine = 2;
}

unsigned long kivUiBitmapTextRolling::GetName() const
{
    return kivCode("iBtr");
}

void kivUiBitmapTextRolling::OnMouseDown(const kivPoint& point)
{
    SetFocus();
    lastPoint = point;
}

// Moves smaller than a step add up: the last point stays until a step is applied.
// Without lines there is nothing to roll to.
void kivUiBitmapTextRolling::OnMouseDragged(const kivPoint& point)
{
    // Dragging up moves forward: from v 100 to v 95 is 5 / 2 = 2 lines. The division drops the
    // remainder both ways, so 1 pixel up or down gives 0.
    const long step = (lastPoint.v - point.v) / kPixelsPerLine;
    if (step == 0 || lineCount < 1)
        return;
    currentLine = std::clamp(currentLine + step, 0L, lineCount - 1);
    SetValue(currentLine);
    OnHit();
    lastPoint = point;
}

void kivUiBitmapTextRolling::OnMouseUp(const kivPoint&)
{
    ReleaseFocus();
}

void kivUiBitmapTextRolling::SetValue(long value)
{
    if (value < 0 || value >= lineCount)
        return;
    SetText(content.Line(value));
    currentLine = value;
}

long kivUiBitmapTextRolling::GetValue()
{
    return currentLine;
}

bool kivUiBitmapTextRolling::SetAttribute(unsigned long code, const kivText& value)
{
    if (code == kContent)
    {
        content.Set(value);
        // SetValue checks its range against this count, so it must follow the content.
        lineCount = content.LinesCount();
    }
    return kivUiBitmapText::SetAttribute(code, value);
}
