/*
 * Flips between 0 and 1 on a mouse press and reports a hit; dragging and releasing do nothing.
 */
#include "kivUiDynamicCheckBox.h"

void kivUiDynamicCheckBox::OnOpen()
{
    kivUbo::OnOpen();
    // A negative appearance counts as not yet set, so a value given before opening is kept.
    if (Appearance() < 0)
        SetValue(0);
}

long kivUiDynamicCheckBox::GetValue()
{
    return Appearance() == 1 ? 1 : 0;
}

void kivUiDynamicCheckBox::OnMouseDown(const kivPoint&)
{
    SetValue(GetValue() ? 0 : 1);
    OnHit();
}

void kivUiDynamicCheckBox::OnMouseDragged(const kivPoint&)
{
}

void kivUiDynamicCheckBox::OnMouseUp(const kivPoint&)
{
}
