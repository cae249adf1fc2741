#pragma once
#include "kivObject.h"

class kivColor;
class kivRect;

// One drawing command for DrawPrimitive, filled in by the caller. The pointers are
// borrowed for the call: a null rectangle means the whole surface, a null colour keeps
// the surface's current colour.
class kivGraphicPrimitive
{
public:
    static constexpr unsigned long kOvalFill = kivCode("ovaF");
    static constexpr unsigned long kOvalFrame = kivCode("ovaP");
    static constexpr unsigned long kRectFrame = kivCode("recP");
    // From the rectangle's top-left to its bottom-right.
    static constexpr unsigned long kLine = kivCode("dlin");

    unsigned long kind = 0;
    const kivRect* rect = nullptr;
    const kivRect* clip = nullptr;
    const kivColor* colour = nullptr;
    long lineWidth = 1;
};
