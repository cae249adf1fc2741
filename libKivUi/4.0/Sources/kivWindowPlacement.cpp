/*
 * Works out where a window of a given size goes. The mode picks a starting point from the
 * reference rectangle or the area, dx and dy shift it, and each axis is then fitted into the area,
 * so an offset cannot push the window out. An unknown mode returns false and leaves the output
 * untouched.
 */
#include "kivWindowPlacement.h"

#include "kivObject.h"

#include <algorithm>

namespace
{
// A window passing the far edge moves back by the excess; one then lying before the
// near edge starts there.
int32_t KeepInside(int32_t position, int32_t size, int32_t low, int32_t high)
{
    // With edges 0 and 1000, position 900 and size 200 pass by 100 and give 800. Size 1200 gives
    // -200, then 0: an oversized window keeps its near edge inside.
    if (position + size > high)
        position -= position + size - high;
    if (position < low)
        position = low;
    return position;
}
}

bool kivWindowPlacement::Place(unsigned long mode, const kivRect& area, const kivRect& reference, const kivPoint& size,
                               long dx, long dy, kivPoint& out)
{
    const int32_t centreX = (reference.left + reference.right) / 2;
    const int32_t centreY = (reference.top + reference.bottom) / 2;
    kivPoint place;
    switch (mode)
    {
    case kivCode("paCe"):
        place.set(centreX - size.h / 2, centreY - size.v / 2);
        break;
    case kivCode("paLT"):
        place.set(reference.left, reference.top);
        break;
    case kivCode("paRT"):
        place.set(reference.right, reference.top);
        break;
    case kivCode("paLB"):
        place.set(reference.left, reference.bottom);
        break;
    case kivCode("paRB"):
        place.set(reference.right, reference.bottom);
        break;
    case kivCode("dpLT"):
        place.set(area.left, reference.top);
        break;
    case kivCode("dpRT"):
        place.set(area.right - size.h, reference.top);
        break;
    case kivCode("aler"):
        // Centred across, with its middle at two fifths of centreY but its top no higher than the
        // reference: centreY 500 and height 100 give 200 - 50 = 150.
        place.set(centreX - size.h / 2, std::max(2 * centreY / 5 - size.v / 2, reference.top));
        break;
    default:
        return false;
    }
    place.add(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
    out.set(KeepInside(place.h, size.h, area.left, area.right), KeepInside(place.v, size.v, area.top, area.bottom));
    return true;
}
