/*
 * Makes a GtkFixed variant that asks for no room of its own and gives each visible child its
 * requested size, even below the child's minimum. New creates it and marks it with the style class
 * that the compact CSS selects. GTK then drives the rest through the overridden class functions:
 * measuring reports zero, and Allocate places the children one by one.
 */
#include "kivUiFixedLayout.h"

#include <gtk/gtk.h>

namespace
{
// Padding and minimum sizes that fit the small controls of skinned layouts: the theme's
// would make a button 34 pixels high and a check box 22.
constexpr char kCompactControls[] =
    ".kiv-layout button, .kiv-layout combobox button, .kiv-layout entry {"
    " min-height: 0; min-width: 0; padding: 0 4px; }"
    ".kiv-layout checkbutton, .kiv-layout radiobutton { min-height: 0; min-width: 0; padding: 0; }"
    ".kiv-layout check, .kiv-layout radio { min-height: 12px; min-width: 12px; margin: 0; }"
    ".kiv-layout checkbutton label, .kiv-layout radiobutton label { margin: 0 0 0 2px; }"
    ".kiv-layout combobox arrow { min-height: 0; min-width: 0; }"
    ".kiv-layout progressbar { min-height: 0; min-width: 0; }"
    // The trough and the fill keep the theme's height: at none the fill is never seen.
    ".kiv-layout progressbar trough, .kiv-layout progressbar progress { min-width: 0; }"
    ".kiv-layout progressbar { -GtkProgressBar-min-horizontal-bar-width: 0; -GtkProgressBar-min-horizontal-bar-height: "
    "0;"
    " -GtkProgressBar-min-vertical-bar-width: 0; -GtkProgressBar-min-vertical-bar-height: 0; }"
    ".kiv-layout scrollbar slider { min-height: 8px; min-width: 8px; }";

// GObject needs the parent's structure as the first member, here and in the class structure, so
// that casts between the types work.
typedef struct
{
    GtkFixed parent;
} KivFixedLayout;

typedef struct
{
    GtkFixedClass parent;
} KivFixedLayoutClass;

// Defines kiv_fixed_layout_get_type and ties in the two init functions below by their names.
G_DEFINE_TYPE(KivFixedLayout, kiv_fixed_layout, GTK_TYPE_FIXED)

void NoOwnSize(GtkWidget*, gint* minimum, gint* natural)
{
    *minimum = 0;
    *natural = 0;
}

// The child's size request where one is set, else its natural size. GTK wants every
// child measured before it is allocated.
GtkAllocation ChildPlace(GtkWidget* fixed, GtkWidget* child)
{
    GtkRequisition natural;
    gtk_widget_get_preferred_size(child, nullptr, &natural);
    // -1 means not set, and each side is chosen alone: a request of 80 by -1 with a natural size
    // of 60 by 34 gives 80 by 34.
    gint width = -1, height = -1;
    gtk_widget_get_size_request(child, &width, &height);
    gint x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(fixed), child, "x", &x, "y", &y, nullptr);
    return GtkAllocation{x, y, width >= 0 ? width : natural.width, height >= 0 ? height : natural.height};
}

void AllocateChild(GtkWidget* child, gpointer place)
{
    auto* origin = static_cast<GtkAllocation*>(place);
    if (!gtk_widget_get_visible(child))
        return;
    GtkAllocation at = ChildPlace(gtk_widget_get_parent(child), child);
    at.x += origin->x;
    at.y += origin->y;
    gtk_widget_size_allocate(child, &at);
}

void Allocate(GtkWidget* fixed, GtkAllocation* allocation)
{
    gtk_widget_set_allocation(fixed, allocation);
    // Children are placed relative to the GDK window they draw in. In a layout at (20, 30), a
    // child at (5, 5) goes to (25, 35) without an own window and to (5, 5) with one.
    GtkAllocation origin{allocation->x, allocation->y, 0, 0};
    if (gtk_widget_get_has_window(fixed))
    {
        // Before realization there is no GDK window to move.
        if (gtk_widget_get_realized(fixed))
            gdk_window_move_resize(gtk_widget_get_window(fixed), allocation->x, allocation->y, allocation->width,
                                   allocation->height);
        origin.x = origin.y = 0;
    }
    gtk_container_forall(GTK_CONTAINER(fixed), AllocateChild, &origin);
}

void kiv_fixed_layout_class_init(KivFixedLayoutClass* type)
{
    GtkWidgetClass* widget = GTK_WIDGET_CLASS(type);
    widget->get_preferred_width = NoOwnSize;
    widget->get_preferred_height = NoOwnSize;
    widget->size_allocate = Allocate;
}

void kiv_fixed_layout_init(KivFixedLayout*)
{
}

void InstallCompactStyle()
{
    static bool installed = false;
    GdkScreen* screen = gdk_screen_get_default();
    if (installed || !screen)
        return;
    // Set only once a screen exists, so a call made too early does not prevent a later one from
    // installing the style.
    installed = true;
    GtkCssProvider* compact = gtk_css_provider_new();
    gtk_css_provider_load_from_data(compact, kCompactControls, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(compact),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider.
    g_object_unref(compact);
}
}

GtkWidget* kivUiFixedLayout::New(bool clipsChildren)
{
    InstallCompactStyle();
    GtkWidget* fixed = GTK_WIDGET(g_object_new(kiv_fixed_layout_get_type(), nullptr));
    // An own GDK window is what cuts the children off at the layout's edges; it has to be chosen
    // before the widget is realized.
    gtk_widget_set_has_window(fixed, clipsChildren);
    gtk_style_context_add_class(gtk_widget_get_style_context(fixed), "kiv-layout");
    return fixed;
}
