#pragma once
#include "kivUiBitmapCheckBox.h"
#include "kivUiFaceLabel.h"

// A face check box ('iBct') with its text drawn over the face: font 'teFo', colours 'tCof'
// while pressed, 'tCon' otherwise and 'tCdi' while disabled, alignment 'txAl', offset
// 'teOx', 'teOy'. Event-loop thread only.
class kivUiBitmapCheckBoxWithText : public kivUiBitmapCheckBox
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    void OnTextChanged() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapCheckBox::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;

private:
    kivUiFaceLabel label{kivCode("gen9"), kivColor(0, 0, 0, 255), kivColor(0, 0, 0, 255)};
};
