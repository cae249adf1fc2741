/*
 * Point arithmetic in place: setting, adding and subtracting change the point and return it, so
 * calls can be chained.
 */
#include "kivPoint.h"

kivPoint& kivPoint::set(int32_t newH, int32_t newV)
{
    h = newH;
    v = newV;
    return *this;
}

kivPoint& kivPoint::set(const kivPoint& other)
{
    return set(other.h, other.v);
}

kivPoint& kivPoint::add(const kivPoint& other)
{
    // The point may be added to itself, as both numbers are copied before h changes.
    return add(other.h, other.v);
}

kivPoint& kivPoint::add(int32_t dh, int32_t dv)
{
    h += dh;
    v += dv;
    return *this;
}

kivPoint& kivPoint::subtract(const kivPoint& other)
{
    return subtract(other.h, other.v);
}

kivPoint& kivPoint::subtract(int32_t dh, int32_t dv)
{
    h -= dh;
    v -= dv;
    return *this;
}

bool kivPoint::equal(const kivPoint& other) const
{
    return h == other.h && v == other.v;
}
