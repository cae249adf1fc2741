#pragma once
#include "kivColor.h"

#include <cstdint>

class kivRect;
class kivText;
class kivUbo;

// The plain frame and fill a decoration paints over its content, in one of two looks
// picked by its value: off ('Fiof' fill, 'frof' frame, 'fdim' width) or on ('Fion',
// 'fron', 'fdon'). A colour paints only once it is set; each of the four sides of the
// frame, a band of the look's width inside the edge, is drawn only when enabled ('frnd'
// top, 'frsd' bottom, 'frov' left, 'fres' right). A member of the decorating widget, drawing through it. Event-loop thread only.
class kivUiDecorateHelper
{
public:
    // Fill, then the enabled sides, over the widget's local bounds or the given area.
    void Draw(kivUbo& widget, const kivRect& clip, const kivRect* area) const;
    void SetValue(long value) { on = value != 0; }
    // True for the ten decoration codes; an empty colour text unsets that colour.
    bool SetAttribute(unsigned long code, const kivText& value);

private:
    struct Colour
    {
        kivColor colour{0, 0, 0, 255};
        bool set = false;
    };
    struct Look
    {
        Colour fill;
        Colour frame;
        int32_t width = 1;
    };

    static void SetColour(Colour& target, const kivText& value);
    void DrawSides(kivUbo& widget, const kivRect& clip, const kivRect& area, const Look& look) const;

    Look off;
    Look lit;           // the on look
    bool sides[4] = {}; // top, bottom, left, right
    bool on = false;
};
