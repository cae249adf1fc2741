/*
 * Places a label in a vertically scrolling box and finds it again for callers of Label, since
 * native holds the box and not the text.
 */
#include "kivUiSystemStaticScrollText.h"

#include <gtk/gtk.h>

unsigned long kivUiSystemStaticScrollText::GetName() const
{
    return kivCode("iSrt");
}

GtkWidget* kivUiSystemStaticScrollText::NewNativeControl()
{
    GtkWidget* box = gtk_scrolled_window_new(nullptr, nullptr);
    // Without sideways scrolling, the label has to wrap to stay within the width.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(box), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    // Keeps text shorter than the box at its top.
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    gtk_container_add(GTK_CONTAINER(box), label);
    return box;
}

GtkWidget* kivUiSystemStaticScrollText::Label()
{
    GtkWidget* box = native.Get();
    if (!box)
        return nullptr;
    // The scrolled window wraps a label in a viewport.
    GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(box));
    GtkWidget* inner = viewport && GTK_IS_VIEWPORT(viewport) ? gtk_bin_get_child(GTK_BIN(viewport)) : viewport;
    return inner && GTK_IS_LABEL(inner) ? inner : nullptr;
}
