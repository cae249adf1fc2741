#pragma once
#include "kivPoint.h"

#include <cstdint>

// The nine anchor points of a rectangle; -1 where an id is stored means none.
enum kivRectCornerId : int32_t
{
    kivRectCornerNone = -1,
    kivRectCornerTopLeft = 0,
    kivRectCornerTopRight = 1,
    kivRectCornerBottomRight = 2,
    kivRectCornerBottomLeft = 3,
    kivRectCornerTopMiddle = 4,
    kivRectCornerRightMiddle = 5,
    kivRectCornerBottomMiddle = 6,
    kivRectCornerLeftMiddle = 7,
    kivRectCornerCentre = 8
};

// A rectangle in pixels, relative to some object's origin: left, top, right, bottom.
// Nothing keeps it normalised; a rectangle whose right lies left of its left is just
// not usable. Lives by value; the reference count of kivObject is never used.
class kivRect : public kivObject
{
public:
    kivRect() = default;
    kivRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    explicit kivRect(const kivRect* other);

    void set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom);
    void set(const kivPoint& size);
    void set(int32_t w, int32_t h);
    void SetSizeZeroOffset(const kivPoint& size);
    void SetSizeZeroOffset(const kivRect& other);
    kivRect& copy(const kivRect& other);
    void Zero();
    void reset();
    kivRect& setPosition(int32_t x, int32_t y);
    kivRect& setPosition(const kivPoint& p);
    void setSize(int32_t w, int32_t h);
    void setSize(const kivPoint& size);
    void setSize(const kivRect& other);
    kivRect& offset(int32_t dx, int32_t dy);
    kivRect& offset(const kivPoint& d);
    void inset(int32_t n);
    void inset(int32_t dx, int32_t dy);
    void inset(int32_t l, int32_t t, int32_t r, int32_t b);
    void SetSizeCentered(int32_t w, int32_t h, int32_t cx, int32_t cy);
    void IntersectWith(const kivRect& other);
    void UniteCheckEmpty(const kivRect& other);
    void align(const kivRect& other, kivRectCornerId id);

    int32_t width() const { return right - left; }
    int32_t Width() const { return width(); }
    int32_t height() const { return bottom - top; }
    int32_t Height() const { return height(); }
    float FpWidth() const { return static_cast<float>(width()); }
    float FpHeight() const { return static_cast<float>(height()); }
    float GetRatio() const;
    int32_t middleWidth() const { return left + (right - left) / 2; }
    int32_t middleHeight() const { return top + (bottom - top) / 2; }
    bool IsEmpty() const;
    bool IsUsable() const;
    bool isEqual(int32_t l, int32_t t, int32_t r, int32_t b) const;
    bool isEqualSize(const kivRect& other) const;
    bool contains(const kivRect& other) const;
    bool contains(const kivPoint& p) const;
    bool contains(short x, short y) const;
    bool intersects(const kivRect& other) const;
    kivPoint corner(kivRectCornerId id) const;
    kivPoint absCorner(kivRectCornerId id) const;
    kivPoint topLeft() const { return kivPoint(left, top); }
    kivPoint BottomRight() const { return kivPoint(right, bottom); }
    kivPoint getSize() const { return kivPoint(width(), height()); }

    // Called on the clip rectangle: each destination edge that sticks out past the
    // clip moves onto it, and the matching source edge moves inward as far.
    void clipToDestination(kivRect& source, kivRect& destination) const;
    void CopyAndClipToDestination(const kivRect& source, const kivRect& destination, kivRect& sourceOut,
                                  kivRect& destinationOut) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
