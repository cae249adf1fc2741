#pragma once
#include "kivUbo.h"

// A label of the bitmap family ('iBst'): its text drawn with one font of the resources'
// font list ('teFo', four characters), in one colour ('teCl', "r,g,b") and alignment
// ('txAl'), through the parent's drawing. With 'Clik' set it takes the mouse and hits on
// the press. Event-loop thread only.
class kivUiBitmapText : public kivUbo
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    // A clickable label hits at once.
    void OnMouseDown(const kivPoint& point) override;
    void OnTextChanged() override;
    bool CanClick() override;
    // 'teCl' the colour (alpha kept), 'teFo' the first four characters as the font id,
    // 'Clik' whether the number is not 0; other codes as the tree's.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    // 'Clik', 'txAl'.
    void SetAttribute(unsigned long code, long value) override;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;
    const unsigned long* GetGoodParents() override;

private:
    unsigned long font = kivCode("gen9");
    kivColor colour{0, 0, 0, 255};
    unsigned long alignment = 0;
    bool clickable = false;
};
