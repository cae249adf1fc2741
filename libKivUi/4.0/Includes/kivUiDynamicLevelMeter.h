#pragma once
#include "kivUiDynamicBase.h"

// A painted segmented meter ('iDlv'): 'divi' divisions, of which the value lights as
// many, from the bottom when the widget is at most as wide as high, else from the
// left; light ('ligh') and dark ('dark') parts, divided and framed in 'fram'.
// Event-loop thread only.
class kivUiDynamicLevelMeter : public kivUiDynamicBase
{
public:
    void OnUpdate(const kivRect& area) override;
    // Stored as given; drawn limited to 0 .. divisions.
    void SetValue(long value) override;
    // 'divi' below 1 is refused.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;

private:
    void DrawVertical(kivRect r, long lit, const kivRect& clip);
    void DrawHorizontal(kivRect r, long lit, const kivRect& clip);

    long value = 5;
    int32_t divisions = 10;
    kivColor frameColour{0, 0, 0, 255};
    kivColor lightColour{0, 0, 0, 255};
    kivColor darkColour{0, 0, 0, 255};
};
