#include "Widgets/vokeDisplayBarMeter.h"

#include <algorithm>

namespace
{
const kivColor kBarColour{55, 77, 94, 255};
}

void vokeDisplayBarMeter::SetValue(long newValue)
{
    Store(newValue);
}

long vokeDisplayBarMeter::GetValue()
{
    return value;
}

// The panel sets every meter 30 times a second, and each redraw repaints the window: a
// value that lights the same rows as the one before redraws nothing.
void vokeDisplayBarMeter::Store(long newValue)
{
    const bool moved = RowsLit(newValue) != RowsLit(value);
    value = newValue;
    if (moved)
        Invalidate();
}

// The rows OnUpdate paints for that value, inside the bar.
long vokeDisplayBarMeter::RowsLit(long shown)
{
    const long height = GetLocBounds().bottom;
    return std::clamp(static_cast<long>(height * shown / 1000.0), 0L, height);
}

// One line per pixel row from the bottom row up: the rows are bottom - 1 ... bottom - n,
// all of them inside the bar, so a full bar fills it to the top row.
void vokeDisplayBarMeter::OnUpdate(const kivRect& area)
{
    const kivRect& local = GetLocBounds();
    const long lines = static_cast<long>(local.bottom * value / 1000.0);
    for (long i = 1; i <= lines; ++i)
        DrawLine(local.left, local.bottom - i, local.right, local.bottom - i, area, kBarColour, 1);
}
