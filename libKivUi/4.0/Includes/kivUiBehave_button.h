#pragma once
#include "kivUiBehaviour.h"

// The push button: pressed look while the press is over the owner, a hit on release
// inside; dragging out and releasing cancels. An owner that cannot hilite hits on the
// press instead. Event-loop thread only.
class kivUiBehave_button : public kivUiBehaviour
{
public:
    // The 0.2 s timer of a simulated press ends the pressed look.
    void TimerCallback() override;

    bool OnMouseClickDownFirstIn(const kivPoint& point) override;
    bool OnMouseClickMoveIn(const kivPoint& point) override;
    bool OnMouseClickMoveOut(const kivPoint& point) override;
    bool OnMouseClickUpLastIn(const kivPoint& point) override;
    bool GetClicked() override;
    unsigned char GetStatus() override;
    // Both redraw the owner only when the value changes.
    void SetClicked(bool newClicked) override;
    void SetStatus(bool newStatus) override;
    // A hit at once, whatever the active flag; the pressed look lasts 0.2 s.
    void SimulateHit() override;
    bool OnSetActive(bool newActive) override;

    bool IsActiveBehaviour() const { return active; }

protected:
    // Ends the pressed look without redrawing: the hit that follows redraws.
    void ClearClickedQuietly() { clicked = false; }

private:
    // Pressed look, inside or out, while active.
    bool ShowPressed(bool pressed);

    bool status = false;  // the on/off value a check box or radio reports
    bool clicked = false; // the pressed look
    bool active = true;   // false: presses are not taken
};
