#pragma once
#include "kivUiDynamicImage.h"

// A painted push button ('iDbt'): pressed look while the mouse is down on it. It
// reports its hit on the press, not on the release. Event-loop thread only.
class kivUiDynamicButton : public kivUiDynamicImage
{
public:
    // Pressed look, the mouse taken, the hit.
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseDragged(const kivPoint& point) override;
    // Released look, the mouse given back.
    void OnMouseUp(const kivPoint& point) override;
};
