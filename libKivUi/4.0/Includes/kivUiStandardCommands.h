#pragma once

typedef struct _GtkWindow GtkWindow;

// The system's edit and window commands ('undo', 'cut ', 'copy', 'past', 'clea',
// 'sall', 'clos') carried out on a GTK window: the edit commands on its focused widget,
// 'clos' on the window itself. UI thread only.
class kivUiStandardCommands
{
public:
    // The front window's native window when it is a GTK window, else the window that
    // has the keyboard focus, else null.
    static GtkWindow* TargetWindow(void* frontWindow);
    // False for a code that is no system command. Nothing happens without a window, for
    // a focused widget that does not take the command, and for 'undo' (GTK 3's text
    // fields keep no undo).
    static bool Process(unsigned long systemCommand, GtkWindow* window);
};
