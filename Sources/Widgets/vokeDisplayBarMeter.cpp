#include "Widgets/vokeDisplayBarMeter.h"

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

// The panel sets every meter 30 times a second: an unchanged value redraws nothing.
void vokeDisplayBarMeter::Store(long newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    Invalidate();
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
