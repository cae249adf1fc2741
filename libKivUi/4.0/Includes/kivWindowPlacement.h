#pragma once
#include "kivRect.h"

// Where a window goes when it is placed relative to another window or to the display.
class kivWindowPlacement
{
public:
    // The top-left for a window of that size placed by mode ('paCe', 'paLT', 'paRT',
    // 'paLB', 'paRB', 'dpLT', 'dpRT', 'aler') against the reference, moved by (dx, dy)
    // and kept inside the area; false for an unknown mode.
    static bool Place(unsigned long mode, const kivRect& area, const kivRect& reference, const kivPoint& size, long dx,
                      long dy, kivPoint& out);
};
