#pragma once
#include "kivUiDynamicBase.h"

// A painted image ('iDim') with two looks: released ('un' codes) and pressed ('pr'
// codes), both showing the widget's text. Its value is the look shown: 0 released,
// 1 pressed, -1 until it first opens. Event-loop thread only.
class kivUiDynamicImage : public kivUiDynamicBase
{
public:
    kivUiDynamicImage();

    void OnUpdate(const kivRect& area) override;
    // The released look from now on.
    void OnOpen() override;
    void OnTextChanged() override;
    void SetValue(long value) override;
    long GetValue() override;
    // 'un' + a painter suffix sets the released look, 'pr' + one the pressed look; any
    // other code goes to the tree ('text' sets what both looks show).
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;

protected:
    long Appearance() const { return appearance; }

private:
    DynamicPainter released;
    DynamicPainter pressed;
    long appearance = -1;
};
