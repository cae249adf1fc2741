/*
 * Carries out standard editing and closing commands on a GTK window. TargetWindow picks the
 * window: the given front window if GTK knows it, else the one with the focus. Process sends
 * clipboard, clear and select-all commands to the focused widget of that window, and the close
 * command to the window itself. Its result tells whether the command belongs to the known set, not
 * whether anything was done.
 */
#include "kivUiStandardCommands.h"

#include "kivObject.h"

#include <gtk/gtk.h>

namespace
{
// Sends an action signal that the widget's class knows (GtkEntry, GtkTextView, GtkLabel
// have the clipboard ones).
void Emit(GtkWidget* widget, const char* signal)
{
    // The lookup gives 0 for a signal the class lacks; emitting it by name would log a warning.
    if (g_signal_lookup(signal, G_OBJECT_TYPE(widget)))
        g_signal_emit_by_name(widget, signal);
}

void SelectAll(GtkWidget* widget)
{
    if (GTK_IS_EDITABLE(widget))
        gtk_editable_select_region(GTK_EDITABLE(widget), 0, -1);
    else if (GTK_IS_TEXT_VIEW(widget))
        g_signal_emit_by_name(widget, "select-all", TRUE);
}

void Clear(GtkWidget* widget)
{
    // The selection goes without passing through the clipboard. In a text view the two TRUE
    // arguments spare text that is marked as not editable.
    if (GTK_IS_EDITABLE(widget))
        gtk_editable_delete_selection(GTK_EDITABLE(widget));
    else if (GTK_IS_TEXT_VIEW(widget))
        gtk_text_buffer_delete_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), TRUE, TRUE);
}

void OnFocused(unsigned long command, GtkWidget* widget)
{
    switch (command)
    {
    case kivCode("cut "):
        return Emit(widget, "cut-clipboard");
    case kivCode("copy"):
        return Emit(widget, "copy-clipboard");
    case kivCode("past"):
        return Emit(widget, "paste-clipboard");
    case kivCode("clea"):
        return Clear(widget);
    case kivCode("sall"):
        return SelectAll(widget);
    default:
        return;
    }
}

constexpr unsigned long kSystemCommands[] = {kivCode("undo"), kivCode("cut "), kivCode("copy"), kivCode("past"),
                                             kivCode("clea"), kivCode("sall"), kivCode("clos")};

bool IsSystemCommand(unsigned long command)
{
    for (unsigned long known : kSystemCommands)
        if (command == known)
            return true;
    return false;
}
}

// The candidate is only compared, never dereferenced, until it is found among GTK's
// windows: a window object may answer any pointer as its native window.
GtkWindow* kivUiStandardCommands::TargetWindow(void* frontWindow)
{
    // The list is the caller's to free but its windows are not, so only the list is freed below.
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* target = nullptr;
    for (GList* at = windows; at && !target; at = at->next)
        if (at->data == frontWindow)
            target = GTK_WINDOW(at->data);
    for (GList* at = windows; at && !target; at = at->next)
        if (gtk_window_has_toplevel_focus(GTK_WINDOW(at->data)))
            target = GTK_WINDOW(at->data);
    g_list_free(windows);
    return target;
}

bool kivUiStandardCommands::Process(unsigned long systemCommand, GtkWindow* window)
{
    if (!IsSystemCommand(systemCommand))
        return false;
    if (!window)
        return true;
    if (systemCommand == kivCode("clos"))
    {
        // This acts like the title bar's close button: a "delete-event" handler can still refuse.
        gtk_window_close(window);
        return true;
    }
    if (GtkWidget* focus = gtk_window_get_focus(window))
        OnFocused(systemCommand, focus);
    return true;
}
