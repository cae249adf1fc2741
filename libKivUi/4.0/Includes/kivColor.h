#pragma once
#include <cstdint>

class kivText;

// A colour as four bytes: red, green, blue, alpha (255 opaque). A plain value with no
// base class, copied everywhere.
class kivColor
{
public:
    kivColor() = default;
    kivColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    // From 0xAARRGGBB.
    void Set(unsigned long packed);
    void SetGray(uint8_t v);
    void SetAlpha(uint8_t a);
    void SetWhite();
    void SetBlack();
    void SetRed();
    void SetBlue();
    // Adds d to red, green and blue, each clamped to 0..255.
    void Add(int d);
    // "r,g,b"; alpha is not written.
    void ToText(kivText& out) const;
    // Red, green and blue from the first three ','-separated items, each modulo 256;
    // alpha unchanged.
    void FromText(const kivText& in);

    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};

class kivColorWhite : public kivColor
{
public:
    kivColorWhite() : kivColor(255, 255, 255, 255) {}
};

class kivColorRed : public kivColor
{
public:
    kivColorRed() : kivColor(255, 0, 0, 255) {}
};
