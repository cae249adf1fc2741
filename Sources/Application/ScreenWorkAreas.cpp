#include "Application/ScreenWorkAreas.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>

namespace VokeriApplication
{
namespace
{
// In 64 bits: edges anywhere in the 32-bit range neither overflow a width nor the
// product of two (an overlap is never larger than a monitor).
int64_t Overlap(const kivRect& a, const kivRect& b)
{
    const int64_t width = int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const int64_t height = int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The start that keeps [start, start + length) inside [low, high), or low when it cannot.
int64_t Inside(int64_t start, int64_t length, int64_t low, int64_t high)
{
    return std::max(low, std::min(start, high - length));
}

int64_t Length(int32_t low, int32_t high)
{
    return int64_t{high} - low;
}

// Where the window goes: its edges stay within 32 bits, as a window larger than the
// area keeps its top-left corner on the area.
int32_t Edge(int64_t at)
{
    return static_cast<int32_t>(std::clamp<int64_t>(at, INT32_MIN, INT32_MAX));
}

const kivRect& MostOverlapped(const kivRect& window, const std::vector<kivRect>& areas)
{
    const kivRect* best = &areas.front();
    for (const kivRect& area : areas)
        if (Overlap(window, area) > Overlap(window, *best))
            best = &area;
    return *best;
}

kivRect KeepOn(const kivRect& area, const kivRect& window, int64_t width, int64_t height)
{
    const int64_t left = Inside(window.left, width, area.left, area.right);
    const int64_t top = Inside(window.top, height, area.top, area.bottom);
    return kivRect(Edge(left), Edge(top), Edge(left + width), Edge(top + height));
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
    return KeepOn(MostOverlapped(window, areas), window, Length(window.left, window.right),
                  Length(window.top, window.bottom));
}

kivRect ScreenWorkAreas::FitOnScreen(const kivRect& window, const std::vector<kivRect>& areas)
{
    if (areas.empty())
        return window;
    const kivRect& area = MostOverlapped(window, areas);
    return KeepOn(area, window, std::min(Length(window.left, window.right), Length(area.left, area.right)),
                  std::min(Length(window.top, window.bottom), Length(area.top, area.bottom)));
}
}
