/*
 * Draws a text label after the radio's face, and gives text attributes to both label and radio,
 * returning the radio's result.
 */
#include "kivUiBitmapRadioWithText.h"

unsigned long kivUiBitmapRadioWithText::GetName() const
{
    return kivCode("iBrs");
}

void kivUiBitmapRadioWithText::OnUpdate(const kivRect& area)
{
    kivUiBitmapRadio::OnUpdate(area);
    label.DrawRadioText(*this, area);
}

bool kivUiBitmapRadioWithText::SetAttribute(unsigned long code, const kivText& value)
{
    label.SetAttribute(code, value);
    return kivUiBitmapRadio::SetAttribute(code, value);
}
