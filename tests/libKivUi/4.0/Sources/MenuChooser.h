#pragma once
// Chooses in a native popup menu while it runs its own loop: a GTK timeout, started
// before the menu pops up, waits for the menu to show, notes the item preselected in it,
// opens the submenus along the path of labels (as keyboard navigation does) and
// activates the last one, or cancels the menu when the path is empty. Activation goes
// through GTK's own menu-shell activation, as a click on the item would; clicking the
// item with xdotool is left out, as the menu's place on the screen depends on the theme.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace menutest
{
inline std::string Label(GtkWidget* item)
{
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label ? label : "";
}

inline std::vector<GtkWidget*> Items(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* at = children; at; at = at->next)
        items.push_back(GTK_WIDGET(at->data));
    g_list_free(children);
    return items;
}

// The items of a menu as text, a submenu in brackets: "Fruit[Apple,Pear],Nuts".
inline std::string Describe(GtkWidget* menu)
{
    std::string out;
    for (GtkWidget* item : Items(menu))
    {
        if (!out.empty())
            out += ",";
        out += Label(item);
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)))
            out += "[" + Describe(submenu) + "]";
    }
    return out;
}

// The shown menu that is no submenu; null when none is shown.
inline GtkWidget* ShownTopMenu()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at && !found; at = at->next)
    {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(at->data));
        if (GTK_IS_MENU(child) && gtk_widget_get_visible(child) && !gtk_menu_get_attach_widget(GTK_MENU(child)))
            found = child;
    }
    g_list_free(windows);
    return found;
}

// Runs the GTK loop until no menu is shown and GTK has handled what the last one left.
inline void SettleMenus()
{
    const gint64 deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    while (ShownTopMenu() && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, FALSE);
    gdk_display_sync(gdk_display_get_default()); // the X server has let go of the last grab
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
}

// The path that cancels the menu.
inline const std::vector<std::string> kCancel;

// What to do once the menu shows, in place of a choice.
struct Instead
{
    std::function<void()> action;
};

class MenuChooser
{
public:
    explicit MenuChooser(std::vector<std::string> path) : path(std::move(path))
    {
        source = g_timeout_add(10, Step, this);
    }
    // Runs the action, in place of a choice, once the menu shows.
    explicit MenuChooser(Instead instead) : action(std::move(instead.action))
    {
        source = g_timeout_add(10, Step, this);
    }
    ~MenuChooser()
    {
        if (source)
            g_source_remove(source);
    }
    MenuChooser(const MenuChooser&) = delete;
    MenuChooser& operator=(const MenuChooser&) = delete;

    bool Done() const { return source == 0; }

    std::string preselected;    // label of the item selected when the menu showed
    std::string shownItems;     // Describe of the menu when it showed
    int shownX = 0, shownY = 0; // where the menu's window showed, on the screen

private:
    static gboolean Step(gpointer data) { return static_cast<MenuChooser*>(data)->StepOnce(); }

    gboolean StepOnce()
    {
        GtkWidget* menu = ShownTopMenu();
        if (!menu)
            return G_SOURCE_CONTINUE;
        if (!seen)
            Note(menu);
        if (action)
        {
            action();
            return Finish();
        }
        if (path.empty())
        {
            gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
            return Finish();
        }
        for (size_t i = 0; i < path.size(); ++i)
        {
            GtkWidget* item = Find(menu, path[i]);
            if (!item)
                return G_SOURCE_CONTINUE;
            if (i + 1 == path.size())
            {
                gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), item, TRUE);
                return Finish();
            }
            GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
            if (!submenu || !gtk_widget_get_visible(submenu))
            {
                if (gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu)) != item)
                    gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), item);
                return G_SOURCE_CONTINUE;
            }
            menu = submenu;
        }
        return G_SOURCE_CONTINUE;
    }

    void Note(GtkWidget* menu)
    {
        seen = true;
        shownItems = Describe(menu);
        GtkWidget* selected = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu));
        preselected = selected ? Label(selected) : "";
        gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(menu)), &shownX, &shownY);
    }

    static GtkWidget* Find(GtkWidget* menu, const std::string& label)
    {
        for (GtkWidget* item : Items(menu))
            if (Label(item) == label)
                return item;
        return nullptr;
    }

    gboolean Finish()
    {
        source = 0;
        return G_SOURCE_REMOVE;
    }

    std::vector<std::string> path;
    std::function<void()> action;
    bool seen = false;
    guint source = 0;
};
}
