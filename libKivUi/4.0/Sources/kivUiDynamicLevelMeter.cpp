/*
 * Draws a level as a bar of equal divisions, lit up to the value and dark beyond it, with lines
 * between them and a frame around. The shape of the widget decides whether the bar stands or lies.
 * SetValue stores the level and asks for a redraw.
 */
#include "kivUiDynamicLevelMeter.h"

#include <algorithm>

void kivUiDynamicLevelMeter::OnUpdate(const kivRect& area)
{
    kivRect r(GetLocBounds());
    r.inset(1);
    // The stored value may lie outside the range; it is limited here for drawing alone, so that
    // the edge between light and dark stays within the bar.
    const long lit = std::clamp<long>(value, 0, divisions);
    if (r.width() < 1 || r.height() < 1)
        DrawFrame(GetLocBounds(), area, frameColour, 1); // no room inside the frame
    else if (r.GetRatio() <= 1.0f)
        DrawVertical(r, lit, area);
    else
        DrawHorizontal(r, lit, area);
    kivUbo::OnUpdate(area);
}

// The meter's height becomes a whole number of steps, lost pixels at the top.
void kivUiDynamicLevelMeter::DrawVertical(kivRect r, long lit, const kivRect& clip)
{
    // An inner height of 103 with 10 divisions gives steps of 10, and the top moves down by the 3
    // left over. With 4 lit, the edge lies 40 above the bottom. With more divisions than pixels
    // the step is 0, the bar shrinks to nothing and the frame alone remains.
    const int32_t step = r.height() / divisions;
    r.top = r.bottom - divisions * step;
    const int32_t edge = static_cast<int32_t>(r.bottom - step * lit);
    DrawFill(kivRect(r.left, edge, r.right, r.bottom), clip, lightColour);
    DrawFill(kivRect(r.left, r.top, r.right, edge), clip, darkColour);
    // Lines are needed between divisions but not at the two ends, where the frame runs. The step
    // check avoids drawing them all on one spot.
    for (int32_t i = 1; step > 0 && i < divisions; ++i)
        DrawLine(r.left, r.bottom - step * i, r.right - 1, r.bottom - step * i, clip, frameColour, 1);
    // Widened by 1 so that the frame runs around the divisions instead of over them, close to the
    // bar even when pixels were lost.
    r.inset(-1);
    DrawFrame(r, clip, frameColour, 1);
}

// The meter's width becomes a whole number of steps, lost pixels at the right.
void kivUiDynamicLevelMeter::DrawHorizontal(kivRect r, long lit, const kivRect& clip)
{
    // An inner width of 57 with 8 divisions gives steps of 7 and loses 1 pixel; 3 lit divisions
    // end 21 from the left.
    const int32_t step = r.width() / divisions;
    r.right = r.left + divisions * step;
    const int32_t edge = static_cast<int32_t>(r.left + step * lit);
    DrawFill(kivRect(r.left, r.top, edge, r.bottom), clip, lightColour);
    DrawFill(kivRect(edge, r.top, r.right, r.bottom), clip, darkColour);
    for (int32_t i = 1; step > 0 && i < divisions; ++i)
        DrawLine(r.left + step * i, r.top, r.left + step * i, r.bottom - 1, clip, frameColour, 1);
    r.inset(-1);
    DrawFrame(r, clip, frameColour, 1);
}

void kivUiDynamicLevelMeter::SetValue(long newValue)
{
    StoreAndRedraw(value, newValue);
}

bool kivUiDynamicLevelMeter::SetAttribute(unsigned long code, const kivText& text)
{
    switch (code)
    {
    case kivCode("divi"):
        // The count must stay at 1 or more because drawing divides by it; a refused number leaves
        // it as it was.
        return ReadAtLeastOne("Level meter division count", text, divisions);
    case kivCode("fram"):
        frameColour.FromText(text);
        return true;
    case kivCode("ligh"):
        lightColour.FromText(text);
        return true;
    case kivCode("dark"):
        darkColour.FromText(text);
        return true;
    default:
        return kivUbo::SetAttribute(code, text);
    }
}
