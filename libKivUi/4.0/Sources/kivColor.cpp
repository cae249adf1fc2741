/*
 * Sets a colour's four channel bytes, shifts its brightness and converts it to and from text. The
 * packed form holds alpha, red, green and blue from the highest byte down. The text form has no
 * alpha, so reading it back leaves alpha as it was.
 */
#include "kivColor.h"

#include "kivText.h"

#include <algorithm>

namespace
{
uint8_t Clamped(int v)
{
    return static_cast<uint8_t>(std::min(255, std::max(0, v)));
}
}

void kivColor::Set(unsigned long packed)
{
    alpha = static_cast<uint8_t>(packed >> 24);
    red = static_cast<uint8_t>(packed >> 16);
    green = static_cast<uint8_t>(packed >> 8);
    blue = static_cast<uint8_t>(packed);
}

void kivColor::SetGray(uint8_t v)
{
    red = green = blue = v;
}

void kivColor::SetAlpha(uint8_t a)
{
    alpha = a;
}

void kivColor::SetWhite()
{
    *this = kivColor(255, 255, 255, 255);
}

void kivColor::SetBlack()
{
    *this = kivColor(0, 0, 0, 255);
}

void kivColor::SetRed()
{
    *this = kivColor(255, 0, 0, 255);
}

void kivColor::SetBlue()
{
    *this = kivColor(0, 0, 255, 255);
}

void kivColor::Add(int d)
{
    // Channels stop at the ends instead of wrapping: 250 plus 10 gives 255. Alpha stays.
    red = Clamped(red + d);
    green = Clamped(green + d);
    blue = Clamped(blue + d);
}

void kivColor::ToText(kivText& out) const
{
    out.SetStdFormat("%d,%d,%d", red, green, blue);
}

void kivColor::FromText(const kivText& in)
{
    // Modulo 256 by truncation to the byte, as the stored values always were.
    red = static_cast<uint8_t>(in.Item(0, ',').ToLong());
    // An item of 300 is stored as 44.
    green = static_cast<uint8_t>(in.Item(1, ',').ToLong());
    blue = static_cast<uint8_t>(in.Item(2, ',').ToLong());
}
