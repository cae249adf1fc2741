#include "kivUiSystemPopupArrow.h"

namespace
{
constexpr long kMargin = 4;
const kivColor kBackground{236, 236, 236, 255};
const kivColor kFace{250, 250, 250, 255};
const kivColor kPressedFace{190, 190, 190, 255};
const kivColor kRim{120, 120, 120, 255};
const kivColor kArrow{0, 0, 0, 255};
}

unsigned long kivUiSystemPopupArrow::GetName() const
{
    return kivCode("iSpa");
}

// No native control: the button's own Create would stop without one.
void kivUiSystemPopupArrow::Create()
{
    MakeMenu();
    kivUbo::Create();
}

void kivUiSystemPopupArrow::SystemControlCreate()
{
}

void kivUiSystemPopupArrow::Invalidate(const kivRect& area)
{
    kivUbo::Invalidate(area);
}

// A round button in the square of the widget's height at its top-left corner, with a
// down-pointing triangle of five lines, each one pixel wider on both sides than the
// one below it.
void kivUiSystemPopupArrow::OnUpdate(const kivRect& area)
{
    const long side = GetHeight();
    kivRect square(0, 0, side, side);
    kivRect erased = square;
    erased.inset(-kMargin, -kMargin);
    DrawFill(erased, area, kBackground);
    DrawOvalFill(square, area, pressed ? kPressedFace : kFace);
    DrawOvalFrame(square, area, kRim, 1);
    const long cx = side / 2 - 1, cy = side / 2 + 2;
    for (long j = 0; j < 5; ++j)
        DrawLine(cx - j, cy - j, cx + j, cy - j, area, kArrow, 1);
}

void kivUiSystemPopupArrow::OnMouseDown(const kivPoint&)
{
    kivUiNativeMenu* top = TopMenu();
    if (!top)
        return;
    Acquire(); // the menu runs the loop: the window may close meanwhile
    pressed = true;
    Invalidate();
    kivUiNativeMenu::Choice chosen;
    if (top->PopUpAt(*this, kivPoint(0, static_cast<int32_t>(GetHeight())), 0, chosen))
        OnMenuChoice(chosen);
    pressed = false;
    Invalidate();
    Release();
}
