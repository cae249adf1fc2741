#pragma once
#include "kivUiSystemPopup.h"

// The menu of a system popup opened from a small round button with a down arrow, drawn
// by the widget itself (no native control). The menu pops up at the button's
// bottom-left corner with nothing preselected; a choice sets the text and sends a hit.
class kivUiSystemPopupArrow : public kivUiSystemPopup
{
public:
    unsigned long GetName() const override;
    void Create() override;
    void SystemControlCreate() override;
    // Drawn through the tree, as the widget has no control to redraw.
    void Invalidate(const kivRect& area) override;
    using kivUbo::Invalidate;
    void OnUpdate(const kivRect& area) override;
    void OnMouseDown(const kivPoint& point) override;

private:
    bool pressed = false;
};
