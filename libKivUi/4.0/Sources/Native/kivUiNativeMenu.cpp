#include "kivUiNativeMenu.h"

#include "kivUbo.h"

#include <gtk/gtk.h>

#include <set>

namespace
{
constexpr long kFirstId = 10000, kLastId = 20000;
constexpr unsigned long kWindowKind = kivCode("iWin");

// Identifiers of the menus alive; UI thread only.
std::set<long>& IdsInUse()
{
    static std::set<long> inUse;
    return inUse;
}

long TakeId()
{
    long id = kFirstId;
    while (id < kLastId && IdsInUse().count(id))
        ++id;
    if (id < kLastId)
        IdsInUse().insert(id);
    return id;
}

// The choice of the popup that runs now; null between popups. UI thread only.
kivUiNativeMenu::Choice* runningChoice = nullptr;

// The event a popup answers: the one being handled, else a press made up for the window,
// for a popup that the program asks for. GTK needs one to take the pointer. To free.
GdkEvent* TriggerEvent(GdkWindow* window)
{
    if (GdkEvent* current = gtk_get_current_event())
        return current;
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    press->button.window = GDK_WINDOW(g_object_ref(window));
    press->button.time = GDK_CURRENT_TIME;
    press->button.button = 1;
    if (GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window)))
        gdk_event_set_device(press, gdk_seat_get_pointer(seat));
    return press;
}

gboolean QuitLoop(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}
}

kivUiNativeMenu::kivUiNativeMenu() : id(TakeId()), menu(gtk_menu_new())
{
    g_object_ref_sink(menu);
}

kivUiNativeMenu::~kivUiNativeMenu()
{
    Clear();
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    IdsInUse().erase(id);
}

long kivUiNativeMenu::Add(const kivText& text)
{
    const char* label = g_utf8_validate(text.c_text(), text.Length(), nullptr) ? text.c_text() : "";
    GtkWidget* widget = gtk_menu_item_new_with_label(label);
    auto* item = new Item{this, Count() + 1, widget, text, nullptr};
    items.push_back(item);
    g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), item);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    gtk_widget_show(widget);
    return item->number;
}

void kivUiNativeMenu::Clear()
{
    for (Item* item : items)
    {
        // A submenu belongs to its owner: an item destroyed with it attached would take it along.
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item->widget), nullptr);
        gtk_widget_destroy(item->widget);
        delete item;
    }
    items.clear();
}

kivText kivUiNativeMenu::ItemText(long number) const
{
    if (number < 1 || number > Count())
        return kivText();
    return items[number - 1]->text;
}

long kivUiNativeMenu::Find(const kivText& text) const
{
    for (const Item* item : items)
        if (item->text.Length() == text.Length() && item->text.IsEqual(text))
            return item->number;
    return 0;
}

kivUiNativeMenu* kivUiNativeMenu::SubmenuOf(long number) const
{
    if (number < 1 || number > Count())
        return nullptr;
    return items[number - 1]->submenu;
}

void kivUiNativeMenu::SetSubmenu(long number, kivUiNativeMenu& submenu)
{
    if (number < 1 || number > Count())
        return;
    items[number - 1]->submenu = &submenu;
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(items[number - 1]->widget), submenu.Get());
}

bool kivUiNativeMenu::PopUpBelow(GtkWidget* control, long preselected, Choice& chosen)
{
    if (!control || !gtk_widget_get_mapped(control) || items.empty())
        return false;
    GdkEvent* trigger = TriggerEvent(gtk_widget_get_window(control));
    gtk_menu_popup_at_widget(GTK_MENU(menu), control, GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    gdk_event_free(trigger);
    return Run(preselected, chosen);
}

kivPoint kivUiNativeMenu::PointInAncestor(kivUbo& object, const kivPoint& point, const kivUbo* ancestor)
{
    kivPoint at = point;
    for (kivUbo* level = &object; level && level != ancestor; level = level->GetParent())
    {
        kivPoint up;
        level->CopyAndAdaptToParent(at, up);
        at = up;
    }
    return at;
}

bool kivUiNativeMenu::PopUpAt(kivUbo& object, const kivPoint& point, long preselected, Choice& chosen)
{
    kivUbo* holder = object.GetName() == kWindowKind ? &object : object.FindParentNamed(kWindowKind);
    if (!holder || items.empty())
        return false;
    auto* container = static_cast<GtkWidget*>(holder->GetNativeContainerRef());
    if (!container || !GTK_IS_WIDGET(container) || !gtk_widget_get_mapped(container))
        return false;
    const kivPoint at = PointInAncestor(object, point, holder);
    // A container without a GDK window of its own draws in its parent's, at its allocation.
    GtkAllocation place{0, 0, 0, 0};
    if (!gtk_widget_get_has_window(container))
        gtk_widget_get_allocation(container, &place);
    const GdkRectangle anchor{static_cast<int>(place.x + at.h), static_cast<int>(place.y + at.v), 1, 1};
    GdkWindow* window = gtk_widget_get_window(container);
    GdkEvent* trigger = TriggerEvent(window);
    gtk_menu_popup_at_rect(GTK_MENU(menu), window, &anchor, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    gdk_event_free(trigger);
    return Run(preselected, chosen);
}

// Runs a nested loop until the menu hides. Touches nothing of this object after the
// loop: a handler run meanwhile may have freed it.
bool kivUiNativeMenu::Run(long preselected, Choice& chosen)
{
    if (!gtk_widget_get_visible(menu))
        return false; // GTK could not show it (no pointer grab)
    Preselect(preselected);
    Choice seen;
    Choice* outer = runningChoice;
    runningChoice = &seen;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GtkWidget* shown = GTK_WIDGET(g_object_ref(menu));
    const gulong handler = g_signal_connect(shown, "hide", G_CALLBACK(OnDeactivate), loop);
    g_main_loop_run(loop);
    if (g_signal_handler_is_connected(shown, handler)) // gone with the menu if it was destroyed
        g_signal_handler_disconnect(shown, handler);
    g_object_unref(shown);
    g_main_loop_unref(loop);
    runningChoice = outer;
    if (seen.item == 0)
        return false;
    chosen = seen;
    return true;
}

void kivUiNativeMenu::Preselect(long preselected)
{
    if (preselected >= 1 && preselected <= Count())
        gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), items[preselected - 1]->widget);
}

// GTK's "activate" of an item, on the UI thread, after its menu began to close.
void kivUiNativeMenu::OnActivate(GtkWidget* widget, void* data)
{
    const auto* item = static_cast<Item*>(data);
    if (!runningChoice || gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
        return;
    runningChoice->menu = item->owner->id;
    runningChoice->item = item->number;
}

// GTK's "hide" of the popped menu: an item's activation follows within the same call,
// so the loop ends once the loop is idle again.
void kivUiNativeMenu::OnDeactivate(GtkWidget*, void* loop)
{
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, QuitLoop, g_main_loop_ref(static_cast<GMainLoop*>(loop)),
                    reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
}
