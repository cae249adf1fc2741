/*
 * Paints a fill and a frame for a widget in one of two looks, lit or off. Attributes set the
 * width, frame colour and fill colour of both looks and choose the sides that are framed; Draw
 * picks the look from the on flag and paints through the widget's own DrawFill.
 */
#include "kivUiDecorateHelper.h"

#include "kivUbo.h"

#include <algorithm>

namespace
{
// These values index both the side flags and the bands in DrawSides, and its loop runs from kTop
// to kRight. A change of order here needs the same change in the bands.
enum Side
{
    kTop,
    kBottom,
    kLeft,
    kRight
};

// Far beyond any widget, and small enough that insets cannot overflow a coordinate.
constexpr long kWidthLimit = 1L << 16;

const struct
{
    unsigned long code;
    Side side;
} kSideCodes[] = {
    {kivCode("frnd"), kTop}, {kivCode("frsd"), kBottom}, {kivCode("frov"), kLeft}, {kivCode("fres"), kRight}};

int32_t WidthOf(const kivText& value)
{
    // Negative widths pass the clamp and are dealt with in DrawSides, which draws no frame below
    // 1.
    return static_cast<int32_t>(std::clamp(value.ToLong(), -kWidthLimit, kWidthLimit));
}
}

void kivUiDecorateHelper::SetColour(Colour& target, const kivText& value)
{
    target.colour.FromText(value);
    // An empty text switches the colour off, and Draw then leaves that part out.
    target.set = !value.IsEmpty();
}

bool kivUiDecorateHelper::SetAttribute(unsigned long code, const kivText& value)
{
    switch (code)
    {
    case kivCode("fdim"):
        off.width = WidthOf(value);
        return true;
    case kivCode("fdon"):
        lit.width = WidthOf(value);
        return true;
    case kivCode("frof"):
        SetColour(off.frame, value);
        return true;
    case kivCode("fron"):
        SetColour(lit.frame, value);
        return true;
    case kivCode("Fiof"):
        SetColour(off.fill, value);
        return true;
    case kivCode("Fion"):
        SetColour(lit.fill, value);
        return true;
    }
    // The four side flags are shared by both looks; a number other than 0 turns a side on.
    for (const auto& s : kSideCodes)
        if (s.code == code)
        {
            sides[s.side] = value.ToLong() != 0;
            return true;
        }
    return false;
}

void kivUiDecorateHelper::Draw(kivUbo& widget, const kivRect& clip, const kivRect* area) const
{
    const Look& look = on ? lit : off;
    kivRect r(area ? *area : widget.GetLocBounds());
    // The fill covers the full area, so it must come before the frame or it would paint over it.
    if (look.fill.set)
        widget.DrawFill(r, clip, look.fill.colour);
    if (look.frame.set)
        DrawSides(widget, clip, r, look);
}

// Each side is a band of the frame width along that edge, inside the area: a line of
// that width centred half the width inside the edge, as the frame is meant to look.
void kivUiDecorateHelper::DrawSides(kivUbo& widget, const kivRect& clip, const kivRect& area, const Look& look) const
{
    if (look.width < 1)
        return;
    // A band is never thicker than the area: a width of 8 in an area 5 high gives 5. Without this
    // the top band would run out at the bottom.
    const int32_t high = std::min(look.width, area.height());
    const int32_t wide = std::min(look.width, area.width());
    const kivRect bands[4] = {
        kivRect(area.left, area.top, area.right, area.top + high),
        kivRect(area.left, area.bottom - high, area.right, area.bottom),
        kivRect(area.left, area.top, area.left + wide, area.bottom),
        kivRect(area.right - wide, area.top, area.right, area.bottom),
    };
    for (int side = kTop; side <= kRight; ++side)
        if (sides[side])
            widget.DrawFill(bands[side], clip, look.frame.colour);
}
