/*
 * Builds and drives a text field that is either a GtkEntry or a GtkTextView in a scrolled window,
 * so that callers handle both through one outer widget. Editor finds the part that takes the
 * typing, and the other functions branch on the kind. Text goes through Read and Write, and
 * ConnectEdited reports edits. A null or foreign control is passed over, and Read then gives empty
 * text.
 */
#include "kivUiNativeTextField.h"

#include <gtk/gtk.h>

namespace
{
// Lets a single-line field be as low as a layout makes it: the theme's entry is taller.
constexpr char kCompactEntry[] = "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }";

GtkTextBuffer* Buffer(GtkWidget* control)
{
    GtkWidget* editor = kivUiNativeTextField::Editor(control);
    return editor && GTK_IS_TEXT_VIEW(editor) ? gtk_text_view_get_buffer(GTK_TEXT_VIEW(editor)) : nullptr;
}

struct EditedCall
{
    void (*handler)(void*);
    void* data;
};

// Both connected signals carry no arguments of their own, so the connection's data comes second,
// right after the sender.
void CallEdited(gpointer, gpointer call)
{
    auto* edited = static_cast<EditedCall*>(call);
    edited->handler(edited->data);
}

// GLib calls this when the connection ends, at the latest with its target, so the record lives as
// long as the handler can be called.
void FreeEditedCall(gpointer call, GClosure*)
{
    delete static_cast<EditedCall*>(call);
}
}

GtkWidget* kivUiNativeTextField::New(bool singleLine)
{
    if (singleLine)
    {
        GtkWidget* entry = gtk_entry_new();
        GtkCssProvider* compact = gtk_css_provider_new();
        gtk_css_provider_load_from_data(compact, kCompactEntry, -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(entry), GTK_STYLE_PROVIDER(compact),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The style context holds its own reference, so the provider lives on with the entry.
        g_object_unref(compact);
        return entry;
    }
    GtkWidget* box = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(box), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
    // A text view scrolls by itself and needs no viewport between, which is why Editor finds it as
    // the direct child.
    gtk_container_add(GTK_CONTAINER(box), view);
    return box;
}

GtkWidget* kivUiNativeTextField::Editor(GtkWidget* control)
{
    if (!control)
        return nullptr;
    if (GTK_IS_ENTRY(control))
        return control;
    GtkWidget* inner = GTK_IS_SCROLLED_WINDOW(control) ? gtk_bin_get_child(GTK_BIN(control)) : nullptr;
    return inner && GTK_IS_TEXT_VIEW(inner) ? inner : nullptr;
}

bool kivUiNativeTextField::IsSingleLine(GtkWidget* control)
{
    return control && GTK_IS_ENTRY(control);
}

void kivUiNativeTextField::Read(GtkWidget* control, kivText& out)
{
    out.SetEmpty();
    if (IsSingleLine(control))
    {
        out.Set(gtk_entry_get_text(GTK_ENTRY(control)));
        return;
    }
    GtkTextBuffer* buffer = Buffer(control);
    if (!buffer)
        return;
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // This text is a new copy to free, unlike the entry's, which stays the widget's own.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    out.Set(text);
    g_free(text);
}

// Writing to an entry emits "changed", so a handler from ConnectEdited runs during the call.
// Setting a buffer's text is no user action and does not call it.
void kivUiNativeTextField::Write(GtkWidget* control, const char* text)
{
    if (IsSingleLine(control))
        gtk_entry_set_text(GTK_ENTRY(control), text);
    else if (GtkTextBuffer* buffer = Buffer(control))
        gtk_text_buffer_set_text(buffer, text, -1);
}

void kivUiNativeTextField::CaretToEnd(GtkWidget* control)
{
    if (IsSingleLine(control))
    {
        gtk_editable_select_region(GTK_EDITABLE(control), 0, 0);
        gtk_editable_set_position(GTK_EDITABLE(control), -1);
        return;
    }
    GtkTextBuffer* buffer = Buffer(control);
    if (!buffer)
        return;
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_place_cursor(buffer, &end);
    // Placing the cursor does not scroll, so without this the end of a long text could stay out of
    // view.
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(Editor(control)), gtk_text_buffer_get_insert(buffer));
}

// A GtkEntry tells of every change of its text; a text buffer tells when the user's
// action (a keystroke, a paste) is complete, when the buffer may be changed again.
void kivUiNativeTextField::ConnectEdited(GtkWidget* control, void (*handler)(void*), void* data)
{
    gpointer target = IsSingleLine(control) ? static_cast<gpointer>(control) : static_cast<gpointer>(Buffer(control));
    if (!target)
        return;
    const char* signal = IsSingleLine(control) ? "changed" : "end-user-action";
    // The connection takes over the new record and frees it through FreeEditedCall.
    g_signal_connect_data(target, signal, G_CALLBACK(CallEdited), new EditedCall{handler, data}, FreeEditedCall,
                          static_cast<GConnectFlags>(0));
}

void kivUiNativeTextField::Align(GtkWidget* control, float x)
{
    // An entry takes any fraction from 0 to 1, but a text view has only three places: 0 is left, 1
    // is right and anything else, such as 0.25, is centred.
    if (IsSingleLine(control))
        gtk_entry_set_alignment(GTK_ENTRY(control), x);
    else if (GtkWidget* editor = Editor(control))
        gtk_text_view_set_justification(GTK_TEXT_VIEW(editor), x == 0   ? GTK_JUSTIFY_LEFT
                                                               : x == 1 ? GTK_JUSTIFY_RIGHT
                                                                        : GTK_JUSTIFY_CENTER);
}
