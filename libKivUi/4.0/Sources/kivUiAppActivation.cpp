/*
 * Floating windows appear when a window is activated and hide only once a settle timer finds that
 * no window took the focus, so switching between two windows leaves them showing.
 */
#include "kivUiAppActivation.h"

#include "kivWindowManager.h"

kivUiAppActivation::kivUiAppActivation(kivWindowManager& manager) : manager(manager)
{
}

void kivUiAppActivation::WindowActivated(kivUbo* window)
{
    focused = window;
    TimerStop();
    if (inFront)
        return;
    inFront = true;
    manager.ShowFloatingWindows();
    manager.OnAppActivated();
}

void kivUiAppActivation::WindowDeactivated(kivUbo* window)
{
    // When the new window is activated first, the old one's later deactivation must not clear the
    // focus.
    if (window != focused)
        return;
    focused = nullptr;
    if (inFront)
        TimerStart(kSettleSeconds, true, false);
}

void kivUiAppActivation::TimerCallback()
{
    TimerStop();
    if (focused || !inFront)
        return;
    inFront = false;
    manager.HideFloatingWindows();
    manager.OnAppDeactivated();
}
