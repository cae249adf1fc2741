#pragma once
#include "kivApplicationObject.h"

class kivUbo;
class kivWindowManager;

// Tells the window manager when the application comes to the front and when it leaves
// it, from the focus of the application's own windows: it is in front while one of them
// has the focus. Focus moving from one window to another passes through a moment where
// none has it, so leaving is only told once no window has got the focus for a short
// while. The manager's floating windows hide while the application is not in front.
// Event-loop thread only.
class kivUiAppActivation : public kivApplicationObject
{
public:
    static constexpr double kSettleSeconds = 0.2;

    explicit kivUiAppActivation(kivWindowManager& manager);

    void WindowActivated(kivUbo* window);
    // Also for a window that goes while it has the focus.
    void WindowDeactivated(kivUbo* window);
    bool IsInFront() const { return inFront; }

    // The settle time has passed.
    void TimerCallback() override;

private:
    kivWindowManager& manager;
    kivUbo* focused = nullptr; // not owned
    bool inFront = false;
};
