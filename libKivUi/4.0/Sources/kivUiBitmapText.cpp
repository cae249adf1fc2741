/*
 * Draws the control's text in one font, colour and alignment over its whole local bounds, and can
 * act as a click target. Attributes set the style, and a text change asks for a redraw. CanClick
 * reports the clickable flag, and a press counts as a hit wherever it lands.
 */
#include "kivUiBitmapText.h"

namespace
{
constexpr unsigned long kColour = kivCode("teCl");
constexpr unsigned long kFont = kivCode("teFo");
constexpr unsigned long kAlignment = kivCode("txAl");
constexpr unsigned long kClickable = kivCode("Clik");

// The closing 0 marks the end of the list for whoever reads it through GetGoodParents.
const unsigned long kGoodParents[] = {
    kivCode("iWin"), kivCode("iSco"), kivCode("iBco"), kivCode("iCon"), kivCode("iCos"), kivCode("iBde"), 0};
}

unsigned long kivUiBitmapText::GetName() const
{
    return kivCode("iBst");
}

void kivUiBitmapText::OnUpdate(const kivRect& area)
{
    kivText shown;
    GetText(shown);
    DrawTextBox(font, alignment, GetLocBounds(), area, shown, colour);
    kivUbo::OnUpdate(area);
}

void kivUiBitmapText::OnMouseDown(const kivPoint&)
{
    OnHit();
}

void kivUiBitmapText::OnTextChanged()
{
    Invalidate();
}

bool kivUiBitmapText::CanClick()
{
    return clickable;
}

bool kivUiBitmapText::SetAttribute(unsigned long code, const kivText& value)
{
    // Alignment is not among these cases; this class takes it through the overload with a long
    // value.
    switch (code)
    {
    case kColour:
        colour.FromText(value);
        return true;
    case kFont:
        font = value.ToSignature();
        return true;
    case kClickable:
        // Any number other than 0 makes the text clickable, and the long overload follows the same
        // rule.
        clickable = value.ToLong() != 0;
        return true;
    default:
        return kivUbo::SetAttribute(code, value);
    }
}

void kivUiBitmapText::SetAttribute(unsigned long code, long value)
{
    if (code == kClickable)
        clickable = value != 0;
    else if (code == kAlignment)
        alignment = static_cast<unsigned long>(value);
    else
        kivUbo::SetAttribute(code, value);
}

bool kivUiBitmapText::GetAttribute(unsigned long code, kivText& out)
{
    switch (code)
    {
    case kFont:
        // The font is kept as a signature, so it is turned back into text here, the reverse of
        // ToSignature in SetAttribute.
        out.FromSignature(font);
        return true;
    case kAlignment:
        out.Set(static_cast<long>(alignment));
        return true;
    case kColour:
        colour.ToText(out);
        return true;
    default:
        return kivUbo::GetAttribute(code, out);
    }
}

void kivUiBitmapText::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,teCl,teFo,txAl,text");
}

const unsigned long* kivUiBitmapText::GetGoodParents()
{
    return kGoodParents;
}
