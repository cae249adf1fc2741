#pragma once
#include "kivUiDynamicButton.h"

// A painted check box ('iDck'): each press toggles between the released look (off)
// and the pressed look (on) and reports a hit; releases and drags do nothing.
// Event-loop thread only.
class kivUiDynamicCheckBox : public kivUiDynamicButton
{
public:
    // Off when never set; a state set before opening stays.
    void OnOpen() override;
    // 1 on, 0 off.
    long GetValue() override;
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
};
