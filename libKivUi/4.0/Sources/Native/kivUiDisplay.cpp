#include "kivUiDisplay.h"

#include <gtk/gtk.h>

namespace
{
// The candidate is only compared, never dereferenced, until it is found among GTK's
// windows: a window object may answer any pointer as its native window.
GtkWidget* WindowWidget(void* nativeWindow)
{
    if (!nativeWindow || !gdk_display_get_default())
        return nullptr;
    GList* windows = gtk_window_list_toplevels();
    const bool known = g_list_find(windows, nativeWindow) != nullptr;
    g_list_free(windows);
    return known ? GTK_WIDGET(nativeWindow) : nullptr;
}

// Null restores each window's default cursor, the arrow.
void SetCursorEverywhere(GdkCursor* cursor)
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at; at = at->next)
        if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(at->data)))
            gdk_window_set_cursor(native, cursor);
    g_list_free(windows);
}

// The primary monitor, else the first; null without a display.
GdkMonitor* MainMonitor()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor ? monitor : gdk_display_get_monitor(display, 0);
}
}

bool kivUiDisplay::WorkArea(kivRect& out)
{
    GdkMonitor* monitor = MainMonitor();
    if (!monitor)
        return false;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    out.set(area.x, area.y, area.x + area.width, area.y + area.height);
    return true;
}

void kivUiDisplay::Present(void* nativeWindow)
{
    if (GtkWidget* window = WindowWidget(nativeWindow))
        gtk_window_present(GTK_WINDOW(window));
}

void kivUiDisplay::SetVisible(void* nativeWindow, bool visible)
{
    GtkWidget* window = WindowWidget(nativeWindow);
    if (!window)
        return;
    if (visible)
        gtk_widget_show(window);
    else
        gtk_widget_hide(window);
}

void kivUiDisplay::ShowArrowCursor()
{
    if (gdk_display_get_default())
        SetCursorEverywhere(nullptr);
}

void kivUiDisplay::HideCursor()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    GdkCursor* blank = gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
    SetCursorEverywhere(blank);
    g_object_unref(blank);
}

int kivUiDisplay::ScaleFactor()
{
    GdkMonitor* monitor = MainMonitor();
    return monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
}
