#pragma once
#include "kivRect.h"

// What the window manager asks of the display, over GDK and GTK. Native window
// references are GtkWindow pointers. Without an open display (GTK not initialised, as
// in tests that run without one) the queries fail and the rest does nothing.
// Event-loop thread only.
class kivUiDisplay
{
public:
    // The usable area of the primary monitor (without panels and docks), in screen
    // coordinates; false without a display.
    static bool WorkArea(kivRect& out);
    // Device pixels to a pixel of the windows' coordinates on the primary monitor (2 on
    // a HiDPI screen, or with GDK_SCALE=2); 1 without a display.
    static int ScaleFactor();
    // Raises and activates the window.
    static void Present(void* nativeWindow);
    static void SetVisible(void* nativeWindow, bool visible);
    // The standard arrow, or no visible cursor, over every window of the program.
    static void ShowArrowCursor();
    static void HideCursor();
};
