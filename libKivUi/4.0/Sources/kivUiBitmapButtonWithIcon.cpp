/*
 * Draws an icon after the button's face, and passes text attributes both to the icon helper and to
 * the button, whose result is returned.
 */
#include "kivUiBitmapButtonWithIcon.h"

unsigned long kivUiBitmapButtonWithIcon::GetName() const
{
    return kivCode("iBbi");
}

void kivUiBitmapButtonWithIcon::OnUpdate(const kivRect& area)
{
    kivUiBitmapButton::OnUpdate(area);
    icons.DrawButtonIcon(*this, area);
}

bool kivUiBitmapButtonWithIcon::SetAttribute(unsigned long code, const kivText& value)
{
    icons.SetAttribute(*this, code, value);
    return kivUiBitmapButton::SetAttribute(code, value);
}
