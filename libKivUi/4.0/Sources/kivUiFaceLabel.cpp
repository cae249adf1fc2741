/*
 * Draws the text of a bitmap widget on its face, with font, colours, offset and alignment held
 * here as attributes that can be set and read back. The button and radio variants differ in how
 * they choose the colour from the owner's state; both then go through Draw, which centres one line
 * and applies the offset.
 */
#include "kivUiFaceLabel.h"

#include "kivFonts.h"
#include "kivUiBehaviour.h"
#include "kivUiBitmapImage.h"

namespace
{
constexpr unsigned long kFont = kivCode("teFo");
// This code sets the member off, which is drawn while the widget is clicked; kRestColour sets on,
// the colour at rest. The member names say the reverse of what one might expect, so go by these
// constants.
constexpr unsigned long kClickedColour = kivCode("tCof");
constexpr unsigned long kRestColour = kivCode("tCon");
constexpr unsigned long kDisabledColour = kivCode("tCdi");
constexpr unsigned long kOffsetX = kivCode("teOx");
constexpr unsigned long kOffsetY = kivCode("teOy");
constexpr unsigned long kAlignment = kivCode("txAl");

bool Clicked(kivUbo& owner)
{
    // Without a behaviour the widget counts as not clicked, and its text takes the colour at rest.
    kivUiBehaviour* behaviour = owner.GetBehaviour();
    return behaviour && behaviour->GetClicked();
}

bool Selected(kivUbo& owner)
{
    kivUiBehaviour* behaviour = owner.GetBehaviour();
    return behaviour && behaviour->GetStatus();
}
}

// The colour for the clicked state comes before the one at rest; swapping the two compiles without
// complaint.
kivUiFaceLabel::kivUiFaceLabel(unsigned long font, const kivColor& off, const kivColor& on)
    : font(font), off(off), on(on)
{
}

bool kivUiFaceLabel::SetAttribute(unsigned long code, const kivText& value)
{
    // Values are stored without asking for a redraw, and an unknown code returns false so that the
    // owner can try it elsewhere.
    switch (code)
    {
    case kFont:
        font = value.ToSignature();
        return true;
    case kClickedColour:
        off.FromText(value);
        return true;
    case kRestColour:
        on.FromText(value);
        return true;
    case kDisabledColour:
        disabled.FromText(value);
        return true;
    case kOffsetX:
        offset.h = static_cast<int32_t>(value.ToLong());
        return true;
    case kOffsetY:
        offset.v = static_cast<int32_t>(value.ToLong());
        return true;
    case kAlignment:
        alignment = static_cast<unsigned long>(value.ToLong());
        return true;
    default:
        return false;
    }
}

bool kivUiFaceLabel::GetAttribute(unsigned long code, kivText& out) const
{
    // The counterpart of SetAttribute with the same codes; a code added to one belongs in the
    // other, or its value could not be read back.
    switch (code)
    {
    case kFont:
        out.FromSignature(font);
        return true;
    case kClickedColour:
        off.ToText(out);
        return true;
    case kRestColour:
        on.ToText(out);
        return true;
    case kDisabledColour:
        disabled.ToText(out);
        return true;
    case kOffsetX:
        out.Set(static_cast<long>(offset.h));
        return true;
    case kOffsetY:
        out.Set(static_cast<long>(offset.v));
        return true;
    case kAlignment:
        out.Set(static_cast<long>(alignment));
        return true;
    default:
        return false;
    }
}

void kivUiFaceLabel::DrawButtonText(kivUiBitmapImage& owner, const kivRect& clip) const
{
    // Disabled comes first, so its colour also wins over a click.
    if (!owner.IsEnabled())
        Draw(owner, disabled, clip);
    else
        Draw(owner, Clicked(owner) ? off : on, clip);
}

void kivUiFaceLabel::DrawRadioText(kivUiBitmapImage& owner, const kivRect& clip) const
{
    // A selected radio text keeps the clicked colour after the mouse is released, unlike a
    // button's, which returns to the colour at rest.
    const bool atRest = !Clicked(owner) && !Selected(owner);
    Draw(owner, atRest ? on : off, clip);
}

// One line stands in the middle of the face, however high the face is; the offset
// moves it from there.
void kivUiFaceLabel::Draw(kivUiBitmapImage& owner, const kivColor& colour, const kivRect& clip) const
{
    kivRect box(owner.GetLocBounds());
    kivFonts* fonts = kivFonts::Of(owner.GetResources());
    // Without fonts the height is 0, which skips the centring below.
    const long lineHeight = fonts ? fonts->GetLineHeight(font) : 0;
    if (lineHeight > 0 && lineHeight < box.height())
        box.top += (box.height() - lineHeight) / 2;
    // Applied after centring, so the offset moves the text from the middle of the face; the box
    // moves as a whole and keeps its size.
    box.offset(offset);
    kivText shown;
    owner.GetText(shown);
    owner.DrawTextBox(font, alignment, box, clip, shown, colour);
}
