#pragma once

class kivWindow;

namespace VokeriApplication
{
// Where a resizable window reopens and how large: "left,top,right,bottom" in the
// engine's settings under a key of the window's own. A stored size of 10 pixels or less
// either way is ignored whole; a place off every monitor is moved onto one, and a size
// is made no larger than that monitor's work area and kept within the window's own
// minimum and maximum sizes (the minimum wins). The Control key does not matter here.
// UI thread only.
class UiWindowPositionAndSize
{
public:
    static constexpr long kSmallestSide = 11;

    static void Save(const char* key, kivWindow* window);
    // True when a place and size were applied (the window's content then follows).
    static bool Load(const char* key, kivWindow* window);
};
}
