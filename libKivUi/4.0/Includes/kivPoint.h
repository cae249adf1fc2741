#pragma once
#include "kivObject.h"

#include <cstdint>

// A position or a size in pixels: h horizontal, v vertical. Lives by value; the
// reference count of kivObject is never used for points.
class kivPoint : public kivObject
{
public:
    kivPoint() = default;
    kivPoint(int32_t h, int32_t v) : h(h), v(v) {}

    kivPoint& set(int32_t newH, int32_t newV);
    kivPoint& set(const kivPoint& other);
    kivPoint& add(const kivPoint& other);
    kivPoint& add(int32_t dh, int32_t dv);
    kivPoint& subtract(const kivPoint& other);
    kivPoint& subtract(int32_t dh, int32_t dv);
    bool equal(const kivPoint& other) const;

    int32_t h = 0;
    int32_t v = 0;
};
