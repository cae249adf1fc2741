#include "kivUiNativeControl.h"

#include <gtk/gtk.h>

#include <algorithm>

kivUiNativeControl::~kivUiNativeControl()
{
    Destroy();
}

bool kivUiNativeControl::Put(GtkWidget* newControl, void* container, const kivRect& bounds)
{
    Destroy();
    if (!newControl)
        return false;
    auto* fixed = static_cast<GtkWidget*>(container);
    if (!fixed || !GTK_IS_FIXED(fixed))
    {
        g_object_ref_sink(newControl);
        g_object_unref(newControl);
        return false;
    }
    control = newControl;
    g_object_add_weak_pointer(G_OBJECT(control), reinterpret_cast<gpointer*>(&control));
    gtk_widget_set_no_show_all(control, TRUE);
    gtk_fixed_put(GTK_FIXED(fixed), control, bounds.left, bounds.top);
    Place(bounds);
    return true;
}

void kivUiNativeControl::Destroy()
{
    if (!control)
        return;
    GtkWidget* going = control;
    Forget();
    gtk_widget_destroy(going);
}

// Bounds are in the parent's coordinates, which are those of the GtkFixed.
void kivUiNativeControl::Place(const kivRect& bounds)
{
    if (!control)
        return;
    GtkWidget* holder = gtk_widget_get_parent(control);
    if (GTK_IS_FIXED(holder))
        gtk_fixed_move(GTK_FIXED(holder), control, bounds.left, bounds.top);
    gtk_widget_set_size_request(control, std::max(0, bounds.width()), std::max(0, bounds.height()));
    width = bounds.width();
    FitLabel();
}

// A check box or radio narrower than its mark and label shows the mark alone: GTK
// cannot lay the two out in less.
void kivUiNativeControl::FitLabel()
{
    if (!control || !GTK_IS_CHECK_BUTTON(control))
        return;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(control));
    if (!label)
        return;
    gtk_widget_show(label);
    gint needed = 0;
    gtk_widget_get_preferred_width(control, &needed, nullptr);
    if (needed > width)
        gtk_widget_hide(label);
}

void kivUiNativeControl::SetVisible(bool visible)
{
    if (!control)
        return;
    if (visible)
    {
        // Shows the control's own parts; controls placed inside it keep their flag.
        gtk_widget_set_no_show_all(control, FALSE);
        gtk_widget_show_all(control);
        gtk_widget_set_no_show_all(control, TRUE);
        FitLabel();
    }
    else
        gtk_widget_hide(control);
}

void kivUiNativeControl::SetSensitive(bool sensitive)
{
    if (control)
        gtk_widget_set_sensitive(control, sensitive);
}

void kivUiNativeControl::Redraw()
{
    if (control)
        gtk_widget_queue_draw(control);
}

void kivUiNativeControl::BlockHandlersOf(void* object)
{
    if (control)
        g_signal_handlers_block_matched(control, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, object);
}

void kivUiNativeControl::UnblockHandlersOf(void* object)
{
    if (control)
        g_signal_handlers_unblock_matched(control, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, object);
}

void kivUiNativeControl::Forget()
{
    if (control)
        g_object_remove_weak_pointer(G_OBJECT(control), reinterpret_cast<gpointer*>(&control));
    control = nullptr;
}
