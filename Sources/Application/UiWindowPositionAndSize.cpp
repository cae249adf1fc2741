/*
 * Saves a window's four edges and restores both place and size from them. It shares the setting
 * access and field parsing of UiWindowPosition, then fits the result to the window's own size
 * limits and to the monitors.
 */
#include "Application/UiWindowPositionAndSize.h"

#include "Application/ScreenWorkAreas.h"
#include "Application/UiWindowPosition.h"
#include "kivWindow.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
// A side kept within [minimum, maximum], where 0 is no limit.
long Limited(long side, long minimum, long maximum)
{
    // The minimum is applied last and so wins over a smaller maximum. With a minimum of 100, a
    // side of 50 becomes 100; with a maximum of 600, a side of 900 becomes 600.
    if (maximum > 0)
        side = std::min(side, maximum);
    return std::max(side, minimum);
}

// The stored rectangle within the window's limits and on a monitor: the limits before,
// so a window held smaller need not move, and the minimum again after the monitor.
kivRect Fitted(const kivWindow& window, long left, long top, long width, long height)
{
    const kivPoint& minimum = window.Attributes().MinimumSize();
    const kivPoint& maximum = window.Attributes().MaximumSize();
    width = Limited(width, minimum.h, maximum.h);
    height = Limited(height, minimum.v, maximum.v);
    kivRect kept =
        ScreenWorkAreas::FitOnScreen(kivRect(left, top, left + width, top + height), ScreenWorkAreas::Current());
    // Fitting to a monitor may have shrunk a side below its minimum: 800 on an area 640 wide comes
    // back as 640 and is raised to 800 again, wider than the area.
    kept.setSize(Limited(kept.width(), minimum.h, maximum.h), Limited(kept.height(), minimum.v, maximum.v));
    return kept;
}
}

void UiWindowPositionAndSize::Save(const char* key, kivWindow* window)
{
    const kivPoint at = window->GetPosition();
    const kivPoint size = window->GetSize();
    kivText text;
    // Right and bottom are stored, not width and height; the casts give %ld the long it requires.
    text.SetStdFormat("%ld,%ld,%ld,%ld", static_cast<long>(at.h), static_cast<long>(at.v),
                      static_cast<long>(at.h + size.h), static_cast<long>(at.v + size.v));
    UiWindowPosition::Write(key, *window, text);
}

bool UiWindowPositionAndSize::Load(const char* key, kivWindow* window)
{
    kivText stored;
    if (!UiWindowPosition::Read(key, *window, stored))
        return false;
    const long left = UiWindowPosition::Field(stored, 0);
    const long top = UiWindowPosition::Field(stored, 1);
    // "100,50,500,350" gives 400 by 300. Missing fields read as 0, so a stored "100,50" gives -100
    // by -50, which the check below is there to turn away.
    const long width = UiWindowPosition::Field(stored, 2) - left;
    const long height = UiWindowPosition::Field(stored, 3) - top;
    if (width < kSmallestSide || height < kSmallestSide)
        return false;
    const kivRect kept = Fitted(*window, left, top, width, height);
    window->SetPositionAndSize(kept.left, kept.top, kept.width(), kept.height());
    window->OnSizeChanged();
    return true;
}
}
