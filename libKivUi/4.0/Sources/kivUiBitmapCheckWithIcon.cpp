/*
 * Draws an icon after the check box's face, and passes text attributes both to the icon helper and
 * to the check box, whose result is returned.
 */
#include "kivUiBitmapCheckWithIcon.h"

unsigned long kivUiBitmapCheckWithIcon::GetName() const
{
    return kivCode("iBci");
}

void kivUiBitmapCheckWithIcon::OnUpdate(const kivRect& area)
{
    kivUiBitmapCheckBox::OnUpdate(area);
    icons.DrawCheckIcon(*this, area);
}

bool kivUiBitmapCheckWithIcon::SetAttribute(unsigned long code, const kivText& value)
{
    icons.SetAttribute(*this, code, value);
    return kivUiBitmapCheckBox::SetAttribute(code, value);
}
