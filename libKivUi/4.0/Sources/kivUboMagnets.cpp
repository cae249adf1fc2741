// Magnets tie the top-left and the bottom-right corner of an object to anchor points of
// its parent. The distance to the anchor is measured once, against the parent's design
// rectangle, and kept whenever the magnets are applied to the parent's current size.
#include "kivUbo.h"

namespace
{
constexpr long kHighestAnchorValue = 9; // attribute value of the centre (id 8)

// Attribute value (id + 1) to the stored id: 0 and below mean none; a value above the
// centre's is stored as the top-left anchor, which is what such an id points at.
kivRectCornerId AnchorOfValue(long value)
{
    if (value <= 0)
        return kivRectCornerNone;
    if (value > kHighestAnchorValue)
        return kivRectCornerTopLeft;
    return static_cast<kivRectCornerId>(value - 1);
}

bool IsSet(const kivUboMagnet& magnet)
{
    return magnet.id != kivRectCornerNone;
}

// Where a set magnet puts its corner inside the parent's area.
kivPoint Attracted(const kivUboMagnet& magnet, const kivRect& parentArea)
{
    kivPoint at = parentArea.corner(magnet.id);
    at.add(magnet.offset);
    return at;
}
}

// Without a parent there is nothing to measure against: the magnet stays unset.
void kivUbo::ConfigureMagnet(kivUboMagnet& magnet, const kivPoint& cornerPoint, long value)
{
    magnet.id = kivRectCornerNone;
    magnet.offset.set(0, 0);
    const kivRectCornerId id = AnchorOfValue(value);
    if (id == kivRectCornerNone || !parent)
        return;
    magnet.id = id;
    magnet.offset.set(cornerPoint);
    magnet.offset.subtract(parent->GetOriginalBounds().corner(id));
}

void kivUbo::ConfigureItemMagnets(unsigned long name, long topLeftId, long bottomRightId)
{
    GetItemNamed(name)->ConfigureMagnets(topLeftId, bottomRightId);
}

// Ids as kivRectCornerId (-1 none), measured from the current bounds.
void kivUbo::ConfigureMagnets(long topLeftId, long bottomRightId)
{
    ConfigureMagnet(topLeftMagnet, bounds.topLeft(), topLeftId + 1);
    ConfigureMagnet(bottomRightMagnet, bounds.BottomRight(), bottomRightId + 1);
}

// Top-down: this object is placed in its parent's current local bounds before its
// children measure against its own new size. An object without a parent stays put.
void kivUbo::ApplyMagnets()
{
    if (parent && (IsSet(topLeftMagnet) || IsSet(bottomRightMagnet)))
    {
        const kivRect& area = parent->GetLocBounds();
        kivRect placed = bounds;
        if (IsSet(topLeftMagnet))
        {
            const kivPoint topLeft = Attracted(topLeftMagnet, area);
            placed.left = topLeft.h;
            placed.top = topLeft.v;
        }
        if (IsSet(bottomRightMagnet))
        {
            const kivPoint bottomRight = Attracted(bottomRightMagnet, area);
            placed.right = bottomRight.h;
            placed.bottom = bottomRight.v;
        }
        SetBounds(placed);
    }
    OnApplyMagnets();
    // By position: a hook may add or remove children.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i])
            children[i]->ApplyMagnets();
    OnAfterApplyMagnets();
}

void kivUbo::OnApplyMagnets()
{
}

void kivUbo::OnAfterApplyMagnets()
{
}

kivRect kivUbo::GetOriginalBounds()
{
    return designBounds.IsEmpty() ? localBounds : designBounds;
}
