#pragma once
#include "kivUiDynamicBase.h"

// A painted rotary knob ('iDkn'): a grey disc with a white pointer from 225 degrees
// (value 0, down-left) through straight up (half the maximum) to -45 degrees (the
// maximum 'max_', down-right). Dragging up turns it up, two units a pixel, with a hit
// at every change. Event-loop thread only.
class kivUiDynamicKnob : public kivUiDynamicBase
{
public:
    void OnUpdate(const kivRect& area) override;
    // Takes the mouse and notes where the drag starts.
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    // Limited to 0 .. maximum.
    void SetValue(long value) override;
    long GetValue() override;
    // 'max_' below 1 is refused; a smaller maximum limits the value at once.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;

private:
    long value = 500;
    int32_t maximum = 1000;
    kivPoint downPoint;
    long downValue = 0;
};
