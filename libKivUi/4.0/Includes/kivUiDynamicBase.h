#pragma once
#include "kivUbo.h"

// The base of the widgets that paint themselves from colour attributes alone, with
// fills, frames, lines, ovals and text boxes: no image is needed. Event-loop thread only.
class kivUiDynamicBase : public kivUbo
{
public:
    // The look of one state of a widget, painted over the owner's local bounds with
    // the owner's text: a centre fill, a frame around it, bevel rings inside the frame
    // (dark left and bottom, light top and right) and the text. Each field is set by an
    // attribute whose last two characters name it (see SetAttribute).
    class DynamicPainter
    {
    public:
        explicit DynamicPainter(kivUbo& owner) : owner(owner) {}

        // Only the code's last two characters count: 'Fc' frame, 'Bl' bevel light,
        // 'Bd' bevel dark, 'Cc' centre, 'Tc' text colours ("r,g,b"); 'Fs' frame width,
        // 'Bs' bevel rings, 'Ts' text box flags; 'Tf' font id; 'Tp' text offset "x,y".
        // False for any other suffix, which changes nothing.
        bool SetAttribute(unsigned long code, const kivText& value);
        void DynamicDraw(const kivRect& clip) const;

    private:
        void DrawBevel(const kivRect& inside, const kivRect& clip) const;

        kivUbo& owner;
        kivColor frameColour{0, 0, 0, 255};
        int32_t frameWidth = 1;
        int32_t bevelSize = 0; // one-pixel rings
        kivColor bevelLight{0, 0, 0, 255};
        kivColor bevelDark{0, 0, 0, 255};
        kivColor centreColour{0, 0, 0, 255};
        kivColor textColour{0, 0, 0, 255};
        unsigned long font = kivCode("Aria");
        kivPoint textOffset;
        int32_t textFlags = 1;
    };

protected:
    // The widget redraws when the field changes.
    void StoreAndRedraw(long& field, long value);
    // A count from a layout that the drawing divides by: false, with a line on standard
    // output, when it is below 1.
    static bool ReadAtLeastOne(const char* what, const kivText& value, int32_t& out);
    // A width, count or distance in pixels, limited far beyond any widget so that insets
    // and offsets cannot overflow a coordinate.
    static int32_t ReadSize(const kivText& value);
};
