#include "ScreenWorkAreas.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace VokeriApplication
{
namespace
{
long Overlap(const kivRect& a, const kivRect& b)
{
    const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The start that keeps [start, start + length) inside [low, high), or low when it cannot.
int32_t Inside(int32_t start, int32_t length, int32_t low, int32_t high)
{
    return std::max(low, std::min(start, high - length));
}

kivRect AreaOf(GdkMonitor* monitor)
{
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return kivRect(area.x, area.y, area.x + area.width, area.y + area.height);
}
}

std::vector<kivRect> ScreenWorkAreas::Current()
{
    std::vector<kivRect> areas;
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return areas;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    if (primary)
        areas.push_back(AreaOf(primary));
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        if (GdkMonitor* monitor = gdk_display_get_monitor(display, i); monitor != primary)
            areas.push_back(AreaOf(monitor));
    return areas;
}

kivRect ScreenWorkAreas::KeepOnScreen(const kivRect& window, const std::vector<kivRect>& areas)
{
    if (areas.empty())
        return window;
    const kivRect* best = &areas.front();
    for (const kivRect& area : areas)
        if (Overlap(window, area) > Overlap(window, *best))
            best = &area;
    const int32_t left = Inside(window.left, window.width(), best->left, best->right);
    const int32_t top = Inside(window.top, window.height(), best->top, best->bottom);
    return kivRect(left, top, left + window.width(), top + window.height());
}
}
