/*
 * Draws a text label on a bitmap check box. Text attributes are offered to the label first and
 * reach the check box only when the label refuses them.
 */
#include "kivUiBitmapCheckBoxWithText.h"

unsigned long kivUiBitmapCheckBoxWithText::GetName() const
{
    return kivCode("iBct");
}

void kivUiBitmapCheckBoxWithText::OnUpdate(const kivRect& area)
{
    // The face goes first, or it would cover the text.
    kivUiBitmapCheckBox::OnUpdate(area);
    label.DrawButtonText(*this, area);
}

void kivUiBitmapCheckBoxWithText::OnTextChanged()
{
    Invalidate();
}

bool kivUiBitmapCheckBoxWithText::SetAttribute(unsigned long code, const kivText& value)
{
    return label.SetAttribute(code, value) || kivUiBitmapCheckBox::SetAttribute(code, value);
}

bool kivUiBitmapCheckBoxWithText::GetAttribute(unsigned long code, kivText& out)
{
    return label.GetAttribute(code, out) || kivUiBitmapCheckBox::GetAttribute(code, out);
}
