#pragma once
#include "kivRect.h"

#include <vector>

namespace VokeriApplication
{
// The usable areas of the monitors connected now (without panels and docks), in screen
// coordinates, and where a window goes so that it stays on one of them. UI thread only.
class ScreenWorkAreas
{
public:
    // Primary monitor first; empty without a display.
    static std::vector<kivRect> Current();

    // The window's rectangle moved, as little as needed, onto the area it overlaps most
    // (the first area when it overlaps none): it keeps its size, and a window larger than
    // the area keeps its top-left corner on it. Unchanged when there are no areas.
    static kivRect KeepOnScreen(const kivRect& window, const std::vector<kivRect>& areas);
    // The same for a window whose size may change: first made no wider and no higher
    // than the area it overlaps most.
    static kivRect FitOnScreen(const kivRect& window, const std::vector<kivRect>& areas);
};
}
