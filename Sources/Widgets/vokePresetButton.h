#pragma once
#include "kivUiBitmapButton.h"

// The button of a preset group. A click released inside reports a recall of the preset;
// a press held for two seconds with the pointer inside reports a store of the current
// channel in it. Each press reports at most once, by a name made from the group's item
// name ('pre3' gives 'swP3' and 'stP3'), to the group's parent. Event-loop thread only.
class vokePresetButton : public kivUiBitmapButton
{
public:
    static constexpr double kStoreSeconds = 2.0;
    static constexpr unsigned long kRecallOffset = 0x0304EB00;
    static constexpr unsigned long kStoreOffset = 0x0301EB00;

    void OnTimerCallback() override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;

private:
    bool PointerInside();
    // Reports the group's name plus the offset, once per press.
    void Report(unsigned long offset);

    bool fired = false;
    kivPoint lastPoint;
};
