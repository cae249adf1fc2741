#include "kivUiNativeControl.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// The controls of a toplevel drawn only whole, a list of weak references kept on the
// toplevel's GDK window: a control that went is skipped, and the list goes with the
// window.
constexpr char kWholeControls[] = "kiv-whole-controls";

void FreeReference(gpointer reference)
{
    g_weak_ref_clear(static_cast<GWeakRef*>(reference));
    delete static_cast<GWeakRef*>(reference);
}

// The control, with a reference the caller drops; null once it went.
GtkWidget* ControlAt(GPtrArray* controls, guint index)
{
    return static_cast<GtkWidget*>(g_weak_ref_get(static_cast<GWeakRef*>(g_ptr_array_index(controls, index))));
}

// The control's bounds in its toplevel's coordinates; false while it is not drawn.
bool BoundsInToplevel(GtkWidget* control, cairo_rectangle_int_t& bounds)
{
    if (!gtk_widget_is_drawable(control))
        return false;
    gint x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(control, gtk_widget_get_toplevel(control), 0, 0, &x, &y))
        return false;
    bounds = {x, y, gtk_widget_get_allocated_width(control), gtk_widget_get_allocated_height(control)};
    return true;
}

// Every area of the toplevel that is to be drawn again, exposed by the system or
// invalidated by a widget, passes here in the toplevel's coordinates before it is
// painted.
void WidenToWholeControls(GdkWindow* toplevel, cairo_region_t* area)
{
    auto* controls = static_cast<GPtrArray*>(g_object_get_data(G_OBJECT(toplevel), kWholeControls));
    for (guint i = 0; controls && i < controls->len; ++i)
    {
        GtkWidget* control = ControlAt(controls, i);
        if (!control)
            continue;
        cairo_rectangle_int_t bounds;
        if (BoundsInToplevel(control, bounds) &&
            cairo_region_contains_rectangle(area, &bounds) == CAIRO_REGION_OVERLAP_PART)
            cairo_region_union_rectangle(area, &bounds);
        g_object_unref(control);
    }
}

// The list of the toplevel, made with its first control.
GPtrArray* WholeControlsOf(GdkWindow* toplevel)
{
    auto* controls = static_cast<GPtrArray*>(g_object_get_data(G_OBJECT(toplevel), kWholeControls));
    if (controls)
        return controls;
    controls = g_ptr_array_new_with_free_func(FreeReference);
    g_object_set_data_full(G_OBJECT(toplevel), kWholeControls, controls,
                           reinterpret_cast<GDestroyNotify>(g_ptr_array_unref));
    gdk_window_set_invalidate_handler(toplevel, WidenToWholeControls);
    return controls;
}

// Once the control is realized, its toplevel has a GDK window. References to controls
// that went are dropped on the way.
void KeepWhole(GtkWidget* control, gpointer)
{
    GdkWindow* own = gtk_widget_get_window(control);
    if (!own)
        return;
    GPtrArray* controls = WholeControlsOf(gdk_window_get_toplevel(own));
    for (guint i = controls->len; i-- > 0;)
    {
        GtkWidget* kept = ControlAt(controls, i);
        if (!kept)
        {
            g_ptr_array_remove_index(controls, i);
            continue;
        }
        g_object_unref(kept);
        if (kept == control)
            return;
    }
    auto* reference = new GWeakRef;
    g_weak_ref_init(reference, control);
    g_ptr_array_add(controls, reference);
}
}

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

// A control realized again, in another toplevel say, is kept there.
void kivUiNativeControl::DrawOnlyWhole()
{
    if (!control)
        return;
    g_signal_connect_after(control, "realize", G_CALLBACK(KeepWhole), nullptr);
    if (gtk_widget_get_realized(control))
        KeepWhole(control, nullptr);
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
