#pragma once
#include "kivColor.h"
#include "kivPoint.h"

class kivRect;
class kivText;
class kivUiBitmapImage;

// The text a composite bitmap button draws over its face: font id ('teFo'), colours
// while clicked or selected ('tCof'), at rest ('tCon') and disabled ('tCdi'), alignment
// ('txAl') and an offset ('teOx', 'teOy') from where one line of the font stands in the
// middle of the face. It draws the owner's text. Event-loop thread only.
class kivUiFaceLabel
{
public:
    kivUiFaceLabel(unsigned long font, const kivColor& off, const kivColor& on);

    // True when the code is one of the label's seven.
    bool SetAttribute(unsigned long code, const kivText& value);
    bool GetAttribute(unsigned long code, kivText& out) const;

    // A push button or check box: disabled colour when the owner is disabled, else the
    // clicked colour while pressed and the rest colour otherwise, on or off alike.
    void DrawButtonText(kivUiBitmapImage& owner, const kivRect& clip) const;
    // A radio: the rest colour only when neither pressed nor selected; never disabled.
    void DrawRadioText(kivUiBitmapImage& owner, const kivRect& clip) const;

private:
    void Draw(kivUiBitmapImage& owner, const kivColor& colour, const kivRect& clip) const;

    unsigned long font;
    kivColor off;
    kivColor on;
    kivColor disabled{0, 0, 0, 255};
    unsigned long alignment = 0;
    kivPoint offset;
};
