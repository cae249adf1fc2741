/*
 * Draws a text label on a bitmap button. Text attributes are offered to the label first and reach
 * the button only when the label does not take them.
 */
#include "kivUiBitmapButtonWithText.h"

unsigned long kivUiBitmapButtonWithText::GetName() const
{
    return kivCode("iBwt");
}

void kivUiBitmapButtonWithText::OnUpdate(const kivRect& area)
{
    // The face goes first, or it would cover the text.
    kivUiBitmapButton::OnUpdate(area);
    label.DrawButtonText(*this, area);
}

void kivUiBitmapButtonWithText::OnTextChanged()
{
    Invalidate();
}

bool kivUiBitmapButtonWithText::SetAttribute(unsigned long code, const kivText& value)
{
    return label.SetAttribute(code, value) || kivUiBitmapButton::SetAttribute(code, value);
}

bool kivUiBitmapButtonWithText::GetAttribute(unsigned long code, kivText& out)
{
    return label.GetAttribute(code, out) || kivUiBitmapButton::GetAttribute(code, out);
}
