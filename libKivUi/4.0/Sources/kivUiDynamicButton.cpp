/*
 * Has the value 1 while the mouse is down and 0 after release; the hit is reported on the press.
 */
#include "kivUiDynamicButton.h"

void kivUiDynamicButton::OnMouseDown(const kivPoint&)
{
    SetValue(1);
    SetFocus();
    OnHit();
}

void kivUiDynamicButton::OnMouseDragged(const kivPoint&)
{
}

void kivUiDynamicButton::OnMouseUp(const kivPoint&)
{
    SetValue(0);
    ReleaseFocus();
}
