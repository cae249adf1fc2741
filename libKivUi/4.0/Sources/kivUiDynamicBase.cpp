/*
 * Common ground for the dynamic widgets: storing a value with a redraw, reading numbers from
 * attributes within limits, and a painter that draws a face from colours, sizes and text. The
 * painter draws through its owner, and its attributes are told apart by the last two letters of
 * their code.
 */
#include "kivUiDynamicBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{
constexpr long kSizeLimit = 1L << 16;

// Packs two letters as they stand in the low half of a code: "Fc" is 0x46 and 0x63, so 0x4663.
unsigned long Suffix(const char (&c)[3])
{
    return (static_cast<unsigned long>(static_cast<unsigned char>(c[0])) << 8) | static_cast<unsigned char>(c[1]);
}
}

void kivUiDynamicBase::StoreAndRedraw(long& field, long value)
{
    // An unchanged value costs no redraw, so widgets may set the same value repeatedly.
    if (value == field)
        return;
    field = value;
    Invalidate();
}

bool kivUiDynamicBase::ReadAtLeastOne(const char* what, const kivText& value, int32_t& out)
{
    // The knob and the level meter divide by numbers read here, so 0 must not get through. On
    // refusal the output keeps its former value.
    const long read = value.ToLong();
    if (read < 1 || read > INT32_MAX)
    {
        std::printf("%s \"%s\" refused: it must be a number from 1 to %d\n", what, value.c_text(), INT32_MAX);
        return false;
    }
    out = static_cast<int32_t>(read);
    return true;
}

int32_t kivUiDynamicBase::ReadSize(const kivText& value)
{
    return static_cast<int32_t>(std::clamp(value.ToLong(), -kSizeLimit, kSizeLimit));
}

bool kivUiDynamicBase::DynamicPainter::SetAttribute(unsigned long code, const kivText& value)
{
    // The high half says which painter is meant and has been checked by the caller, as
    // kivUiDynamicImage does with its two prefixes.
    const unsigned long suffix = code & 0xFFFF;
    if (suffix == Suffix("Fc"))
        frameColour.FromText(value);
    else if (suffix == Suffix("Bl"))
        bevelLight.FromText(value);
    else if (suffix == Suffix("Bd"))
        bevelDark.FromText(value);
    else if (suffix == Suffix("Cc"))
        centreColour.FromText(value);
    else if (suffix == Suffix("Tc"))
        textColour.FromText(value);
    else if (suffix == Suffix("Fs"))
        frameWidth = ReadSize(value);
    else if (suffix == Suffix("Bs"))
        bevelSize = ReadSize(value);
    else if (suffix == Suffix("Ts"))
        textFlags = static_cast<int32_t>(value.ToLong());
    else if (suffix == Suffix("Tf"))
        font = value.ToSignature();
    else if (suffix == Suffix("Tp"))
        textOffset.set(ReadSize(value.Item(0, ',')), ReadSize(value.Item(1, ',')));
    else
        return false;
    return true;
}

void kivUiDynamicBase::DynamicPainter::DynamicDraw(const kivRect& clip) const
{
    const kivRect& area = owner.GetLocBounds();
    // The order builds the face from back to front: centre, bevel, frame, then text on top.
    owner.DrawFill(area, clip, centreColour);
    kivRect inside(area);
    // The bevel starts where the frame ends, so a frame 2 wide moves it in by 2 on each side.
    inside.inset(frameWidth);
    DrawBevel(inside, clip);
    if (frameWidth != 0)
        owner.DrawFrame(area, clip, frameColour, frameWidth);
    kivText text;
    owner.GetText(text);
    if (text.IsEmpty())
        return;
    kivRect box(area);
    box.offset(textOffset);
    owner.DrawTextBox(font, static_cast<unsigned long>(textFlags), box, clip, text, textColour);
}

// Ring i runs i pixels inside; rings stop where they would cross the middle.
void kivUiDynamicBase::DynamicPainter::DrawBevel(const kivRect& inside, const kivRect& clip) const
{
    // An inside of 10 by 7 has room for (7 + 1) / 2 = 4 rings. The last, ring 3, has its top line
    // at 3 and its bottom line at 7 - 1 - 3 = 3, so they meet in the middle row.
    const long fitting = (std::min(inside.width(), inside.height()) + 1) / 2;
    const long rings = std::min<long>(bevelSize, fitting);
    const long l = inside.left, t = inside.top, r = inside.right, b = inside.bottom;
    for (long i = 0; i < rings; ++i)
    {
        // Right and bottom lie one past the last pixel, hence the - 1. The light lines come after
        // the dark ones and win where they meet.
        owner.DrawLine(l + i, t + i, l + i, b - 1 - i, clip, bevelDark, 1);
        owner.DrawLine(l + i, b - 1 - i, r - 1 - i, b - 1 - i, clip, bevelDark, 1);
        owner.DrawLine(l + i, t + i, r - 1 - i, t + i, clip, bevelLight, 1);
        owner.DrawLine(r - 1 - i, t + i, r - 1 - i, b - 1 - i, clip, bevelLight, 1);
    }
}
