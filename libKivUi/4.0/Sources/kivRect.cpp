/*
 * An integer rectangle held as four edges, with operations to move, resize, combine, compare and
 * clip it. Overloads taking points, rectangles or fewer numbers mostly pass on to the one that
 * works on plain edges. The edges are never sorted, so insetting, intersecting or clipping can
 * leave right below left or bottom below top; IsUsable detects that, and callers should ask it
 * before using such a result.
 */
#include "kivRect.h"

#include <algorithm>

kivRect::kivRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    : left(left), top(top), right(right), bottom(bottom)
{
}

// The pointer is dereferenced unchecked, so it must not be null.
kivRect::kivRect(const kivRect* other)
{
    copy(*other);
}

void kivRect::set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom)
{
    left = newLeft;
    top = newTop;
    right = newRight;
    bottom = newBottom;
}

void kivRect::set(const kivPoint& size)
{
    set(0, 0, size.h, size.v);
}

void kivRect::set(int32_t w, int32_t h)
{
    set(0, 0, w, h);
}

void kivRect::SetSizeZeroOffset(const kivPoint& size)
{
    set(size);
}

void kivRect::SetSizeZeroOffset(const kivRect& other)
{
    set(other.width(), other.height());
}

kivRect& kivRect::copy(const kivRect& other)
{
    set(other.left, other.top, other.right, other.bottom);
    return *this;
}

void kivRect::Zero()
{
    set(0, 0, 0, 0);
}

// Moves the rectangle to the origin and keeps its size, whereas Zero clears the size too.
void kivRect::reset()
{
    setPosition(0, 0);
}

kivRect& kivRect::setPosition(int32_t x, int32_t y)
{
    // Shifting by the difference moves opposite edges together and so keeps the size: {10, 20, 30,
    // 50} set to (0, 0) is offset by -10 and -20 and becomes {0, 0, 20, 30}.
    return offset(x - left, y - top);
}

kivRect& kivRect::setPosition(const kivPoint& p)
{
    return setPosition(p.h, p.v);
}

// The top left corner stays where it is; only right and bottom move.
void kivRect::setSize(int32_t w, int32_t h)
{
    right = left + w;
    bottom = top + h;
}

void kivRect::setSize(const kivPoint& size)
{
    setSize(size.h, size.v);
}

void kivRect::setSize(const kivRect& other)
{
    setSize(other.width(), other.height());
}

kivRect& kivRect::offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

kivRect& kivRect::offset(const kivPoint& d)
{
    return offset(d.h, d.v);
}

void kivRect::inset(int32_t n)
{
    inset(n, n, n, n);
}

void kivRect::inset(int32_t dx, int32_t dy)
{
    inset(dx, dy, dx, dy);
}

// Positive amounts pull the edges inwards, negative ones push them out. There is no lower limit on
// the size: {0, 0, 10, 10} inset by 6 becomes {6, 6, 4, 4}, which is not usable.
void kivRect::inset(int32_t l, int32_t t, int32_t r, int32_t b)
{
    left += l;
    top += t;
    right -= r;
    bottom -= b;
}

void kivRect::SetSizeCentered(int32_t w, int32_t h, int32_t cx, int32_t cy)
{
    // The far edges are derived from the near ones, not from the centre, so an odd size survives
    // the halving: w = 5 at cx = 10 gives left 8 and right 13.
    left = cx - w / 2;
    right = left + w;
    top = cy - h / 2;
    bottom = top + h;
}

// Rectangles that don't overlap give crossed edges: {0, 0, 10, 10} with {20, 0, 30, 10} becomes
// {20, 0, 10, 10}. Test the result with IsUsable, as IsEmpty is false for it.
void kivRect::IntersectWith(const kivRect& other)
{
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
}

void kivRect::UniteCheckEmpty(const kivRect& other)
{
    // An empty rectangle takes over the other one whole; otherwise a zeroed one would drag the
    // union to the origin.
    if (IsEmpty())
    {
        copy(other);
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void kivRect::align(const kivRect& other, kivRectCornerId id)
{
    // Taking this rectangle's own corner offset from the other's corner leaves the new top left.
    // For bottom right, {0, 0, 10, 10} against {0, 0, 100, 50} gives (100, 50) - (10, 10) = (90,
    // 40).
    kivPoint target = other.corner(id);
    target.subtract(absCorner(id));
    setPosition(target);
}

float kivRect::GetRatio() const
{
    // The height must not be zero if the ratio is to be finite.
    return FpWidth() / FpHeight();
}

bool kivRect::IsEmpty() const
{
    // Both sizes have to be zero; a rectangle 0 wide and 5 high does not count as empty.
    return left == right && top == bottom;
}

bool kivRect::IsUsable() const
{
    return right >= left && bottom >= top;
}

bool kivRect::isEqual(int32_t l, int32_t t, int32_t r, int32_t b) const
{
    return left == l && top == t && right == r && bottom == b;
}

bool kivRect::isEqualSize(const kivRect& other) const
{
    return width() == other.width() && height() == other.height();
}

bool kivRect::contains(const kivRect& other) const
{
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
}

bool kivRect::contains(const kivPoint& p) const
{
    // All four edges belong to the rectangle, so a point exactly on right or bottom is inside.
    return p.h >= left && p.h <= right && p.v >= top && p.v <= bottom;
}

bool kivRect::contains(short x, short y) const
{
    return contains(kivPoint(x, y));
}

bool kivRect::intersects(const kivRect& other) const
{
    if (!IsUsable() || !other.IsUsable())
        return false;
    // Strict comparisons, so touching is not enough: {0, 0, 10, 10} and {10, 0, 20, 10} share an
    // edge but don't intersect.
    return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
}

kivPoint kivRect::corner(kivRectCornerId id) const
{
    return absCorner(id).add(left, top);
}

// The offset of a corner from this rectangle's own top left, not a position; corner adds left and
// top to it. Halves are cut to whole numbers, so a width of 5 has its middle at 2.
kivPoint kivRect::absCorner(kivRectCornerId id) const
{
    const int32_t w = width();
    const int32_t h = height();
    switch (id)
    {
    case kivRectCornerTopRight:
        return kivPoint(w, 0);
    case kivRectCornerBottomRight:
        return kivPoint(w, h);
    case kivRectCornerBottomLeft:
        return kivPoint(0, h);
    case kivRectCornerTopMiddle:
        return kivPoint(w / 2, 0);
    case kivRectCornerRightMiddle:
        return kivPoint(w, h / 2);
    case kivRectCornerBottomMiddle:
        return kivPoint(w / 2, h);
    case kivRectCornerLeftMiddle:
        return kivPoint(0, h / 2);
    case kivRectCornerCentre:
        return kivPoint(w / 2, h / 2);
    // The top left corner ends up here, as does any id not listed above.
    default:
        return kivPoint(0, 0);
    }
}

// Each strip cut from destination is cut from source by the same amount, which is right only when
// both have the same scale. Within {0, 0, 100, 100}, destination {-10, 0, 40, 50} with source {0,
// 0, 50, 50} becomes {0, 0, 40, 50} and {10, 0, 50, 50}. A destination wholly outside comes out
// with crossed edges.
void kivRect::clipToDestination(kivRect& source, kivRect& destination) const
{
    if (destination.left < left)
    {
        source.left += left - destination.left;
        destination.left = left;
    }
    if (destination.right > right)
    {
        source.right -= destination.right - right;
        destination.right = right;
    }
    if (destination.top < top)
    {
        source.top += top - destination.top;
        destination.top = top;
    }
    if (destination.bottom > bottom)
    {
        source.bottom -= destination.bottom - bottom;
        destination.bottom = bottom;
    }
}

void kivRect::CopyAndClipToDestination(const kivRect& source, const kivRect& destination, kivRect& sourceOut,
                                       kivRect& destinationOut) const
{
    sourceOut.copy(source);
    destinationOut.copy(destination);
    clipToDestination(sourceOut, destinationOut);
}
