/*
 * Builds a GTK menu bar from a text description and turns chosen items into commands. Create looks
 * the description up in the application's resources, kivMenuDescription parses it, and AddBar,
 * AddItems and AddItem make the widgets while recording menus and items for later lookup. A choice
 * comes back through OnActivate to OnMenuRef, which offers the command to the window manager and,
 * if it is not taken, notifies subscribers. Init must have made the bar before a description can
 * be added, and AttachTo places that bar in one window at a time.
 */
#include "kivMenu.h"

#include "kivApplication.h"
#include "kivMenuDescription.h"
#include "kivResources.h"
#include "kivNotificationList.h"
#include "kivTextFile.h"
#include "kivUiResourceTexts.h"
#include "kivUiStandardCommands.h"
#include "kivWindowManager.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace
{
constexpr unsigned long kMenuType = kivCode("menu");
constexpr unsigned long kQuit = kivCode("quit");

// The standard commands of the menus and the system commands they stand for.
constexpr struct
{
    unsigned long command;
    unsigned long system;
} kStandardCommands[] = {
    {kivCode("undo"), kivCode("undo")}, {kivCode("ecut"), kivCode("cut ")}, {kivCode("ecpy"), kivCode("copy")},
    {kivCode("epas"), kivCode("past")}, {kivCode("ecle"), kivCode("clea")}, {kivCode("eall"), kivCode("sall")},
    {kivCode("clsw"), kivCode("clos")},
};

// The description's modifiers on GTK: the command key is Control, option is Alt and
// control is Super.
GdkModifierType ShortcutMask(unsigned long modifiers)
{
    unsigned mask = 0;
    // This bit works the other way round: Control is added unless it is set. Modifiers of 0 give
    // Control alone, kShift gives Control and Shift, and kOption with kNoCommand gives Alt alone.
    if (!(modifiers & kivMenuDescription::kNoCommand))
        mask |= GDK_CONTROL_MASK;
    if (modifiers & kivMenuDescription::kShift)
        mask |= GDK_SHIFT_MASK;
    if (modifiers & kivMenuDescription::kOption)
        mask |= GDK_MOD1_MASK;
    if (modifiers & kivMenuDescription::kControl)
        mask |= GDK_SUPER_MASK;
    return static_cast<GdkModifierType>(mask);
}

bool HasShortcuts(GtkWindow* window, GtkAccelGroup* group)
{
    // The list belongs to GTK and must not be freed here.
    for (GSList* at = gtk_accel_groups_from_object(G_OBJECT(window)); at; at = at->next)
        if (at->data == group)
            return true;
    return false;
}
}

kivMenu::kivMenu() = default;

kivMenu::~kivMenu()
{
    Free();
}

bool kivMenu::Init()
{
    kivApplicationObject::Init();
    if (!gdk_display_get_default())
    {
        std::printf("Menu bar not made: no display\n");
        return false;
    }
    bar = gtk_menu_bar_new();
    // The menu keeps a reference of its own, so the bar lives on when Detach takes it out of a
    // window's box.
    g_object_ref_sink(bar);
    shortcuts = gtk_accel_group_new();
    return true;
}

void kivMenu::Exit()
{
    Free();
    kivApplicationObject::Exit();
}

void kivMenu::Free()
{
    // Comes first because it still needs the bar and the shortcut group. A second call to Free,
    // from the destructor after Exit, finds everything cleared.
    Detach();
    if (bar)
    {
        gtk_widget_destroy(bar);
        g_object_unref(bar);
        bar = nullptr;
    }
    // Only now: the items' signal handlers point into the list.
    items.clear();
    menus.clear();
    if (shortcuts)
        g_object_unref(shortcuts);
    shortcuts = nullptr;
}

bool kivMenu::Create(unsigned long code)
{
    // A missing application or missing resources gives null, which the cast passes through, so one
    // test below covers these and a wrong type.
    auto* resources = dynamic_cast<kivResources*>(GetApplication() ? GetApplication()->GetResources() : nullptr);
    kivText name;
    if (!resources || !resources->SearchElementBySignature(kMenuType, code, name))
        return false;
    return Create(name.c_text());
}

bool kivMenu::Create(const char* name)
{
    return CreateMenuFromResource(name);
}

bool kivMenu::CreateMenuFromResource(const char* name)
{
    auto* texts = dynamic_cast<kivUiResourceTexts*>(GetApplication() ? GetApplication()->GetResources() : nullptr);
    kivTextFile text;
    if (!name || !texts || !texts->GetTextFile(name, kMenuType, text))
        return false;
    return CreateMenuFromText(text);
}

bool kivMenu::CreateMenuFromText(const kivText& description)
{
    std::vector<kivMenuEntry> read;
    kivText error;
    // The whole description is read before any widget is made, so a refused one leaves the bar
    // unchanged.
    if (!kivMenuDescription::Read(description, read, error))
    {
        std::printf("Menu description refused: %s\n", error.c_text());
        return false;
    }
    if (!bar)
        return false;
    AddBar(read);
    return true;
}

void kivMenu::Translate(kivText&)
{
}

void kivMenu::AddBar(const std::vector<kivMenuEntry>& described)
{
    for (const kivMenuEntry& entry : described)
    {
        GtkWidget* title = gtk_menu_item_new_with_label(Label(entry.text).c_text());
        GtkWidget* menu = NewMenu();
        AddItems(menu, entry.items);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
    }
    AddQuitEntry();
    gtk_widget_show_all(bar);
}

// No system menu offers Quit on Linux: the first menu ends with it unless the
// descriptions have one.
void kivMenu::AddQuitEntry()
{
    // FindItem searches the items of earlier descriptions too, so a second description does not
    // get another Quit when the first already has one.
    if (menus.empty() || FindItem(kQuit))
        return;
    GtkWidget* first = menus.front().menu;
    GList* present = gtk_container_get_children(GTK_CONTAINER(first));
    long count = static_cast<long>(g_list_length(present));
    g_list_free(present);
    if (count > 0)
    {
        gtk_menu_shell_append(GTK_MENU_SHELL(first), gtk_separator_menu_item_new());
        ++count;
    }
    kivMenuEntry quit;
    quit.text.Set("Quit");
    quit.command = kQuit;
    quit.key = 'Q';
    // Separators count as positions: after three entries the separator is the fourth and Quit gets
    // index 5. In an empty menu Quit gets index 1.
    AddItem(first, count + 1, quit);
}

GtkWidget* kivMenu::NewMenu()
{
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), shortcuts);
    menus.push_back({menu, ++nextId});
    return menu;
}

void kivMenu::AddItems(GtkWidget* menu, const std::vector<kivMenuEntry>& entries)
{
    long index = 0;
    for (const kivMenuEntry& entry : entries)
    {
        // Indexes start at 1 and include separators, so in Open, separator, Close the last has
        // index 3. OnMenuRef matches items by this number.
        ++index;
        if (entry.separator)
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
        else
            AddItem(menu, index, entry);
    }
}

void kivMenu::AddItem(GtkWidget* menu, long index, const kivMenuEntry& entry)
{
    const kivText label = Label(entry.text);
    GtkWidget* widget = gtk_menu_item_new_with_label(label.c_text());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    AddShortcut(widget, entry);
    // An item without a command gets a number from the counter that also numbers menus, so two
    // such items do not share one.
    const unsigned long command = entry.command ? entry.command : static_cast<unsigned long>(++nextId);
    // Each item is allocated separately because its signal handler keeps its address, which must
    // stay valid while the vector grows.
    items.push_back(std::make_unique<Item>(Item{this, menu, index, command, widget, label}));
    // An item that opens a sub-menu gets no handler, so opening it is not reported as a choice;
    // FindItem can still find it.
    if (!entry.hasSubmenu)
    {
        g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), items.back().get());
        return;
    }
    GtkWidget* submenu = NewMenu();
    AddItems(submenu, entry.items);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
}

// Translated, and made valid UTF-8 for GTK whatever the translation gives.
kivText kivMenu::Label(const kivText& text)
{
    kivText label(text);
    Translate(label);
    if (g_utf8_validate(label.c_text(), label.Length(), nullptr))
        return label;
    gchar* valid = g_utf8_make_valid(label.c_text(), label.Length());
    label.Set(valid);
    g_free(valid);
    return label;
}

void kivMenu::AddShortcut(GtkWidget* widget, const kivMenuEntry& entry)
{
    if (!entry.key)
        return;
    // The key is lowered so that Shift comes only from the modifiers: 'Q' with none set is Control
    // with q.
    const guint key = gdk_unicode_to_keyval(g_unichar_tolower(static_cast<gunichar>(entry.key)));
    gtk_widget_add_accelerator(widget, "activate", shortcuts, key, ShortcutMask(entry.modifiers), GTK_ACCEL_VISIBLE);
}

void kivMenu::OnActivate(GtkWidget*, void* chosen)
{
    auto* item = static_cast<Item*>(chosen);
    item->owner->OnMenuRef(item->menu, item->index);
}

bool kivMenu::OnMenuRef(GtkWidget* menu, long index)
{
    for (const auto& item : items)
    {
        if (item->menu != menu || item->index != index)
            continue;
        kivApplication* app = GetApplication();
        auto* manager = dynamic_cast<kivUbo*>(app ? app->GetWindowManager() : nullptr);
        // Subscribers hear of the choice only if the manager is absent or does not take the
        // command. They are then told the menu's id and the index, not the command.
        if (manager && manager->OnMenu(item->command))
            return true;
        break;
    }
    return OnMenu(GetMenuId(menu), index);
}

bool kivMenu::OnMenu(long menu, long item)
{
    // Stored before sending, so a subscriber can call ReadLastMenuHit while it handles the
    // notification.
    lastMenu = menu;
    lastItem = item;
    if (kivNotificationList* subscribers = GetNotificationList())
        subscribers->Send(kivCode("mHit"));
    return false;
}

bool kivMenu::ReadLastMenuHit(long& menu, long& item) const
{
    menu = lastMenu;
    item = lastItem;
    return true;
}

bool kivMenu::OnStandardMenu(unsigned long command)
{
    for (const auto& standard : kStandardCommands)
    {
        if (standard.command != command)
            continue;
        kivApplication* app = GetApplication();
        auto* manager = dynamic_cast<kivWindowManager*>(app ? app->GetWindowManager() : nullptr);
        kivUbo* front = manager ? manager->GetFrontWindow(false) : nullptr;
        // With no manager or no front window, null is passed and TargetWindow decides what to act
        // on.
        GtkWindow* target = kivUiStandardCommands::TargetWindow(front ? front->GetNativeWindowRef() : nullptr);
        return kivUiStandardCommands::Process(standard.system, target);
    }
    return false;
}

bool kivMenu::AttachTo(GtkWindow* target)
{
    if (!bar || !target)
        return false;
    // A widget can have only one parent, so the bar must leave its former window before it is
    // packed again.
    Detach();
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(target));
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    if (content)
    {
        // Removing the content drops the window's reference, which may be the last, so one is held
        // until the box has taken it over.
        g_object_ref(content);
        gtk_container_remove(GTK_CONTAINER(target), content);
        gtk_box_pack_start(GTK_BOX(box), content, TRUE, TRUE, 0);
        g_object_unref(content);
    }
    // Shown first: the window measures what it is given.
    gtk_widget_show(box);
    gtk_container_add(GTK_CONTAINER(target), box);
    // Remembers whether the group is added here. If ShareShortcutsWith had already given it to
    // this window, Detach leaves it there.
    ownShortcuts = !HasShortcuts(target, shortcuts);
    if (ownShortcuts)
        gtk_window_add_accel_group(target, shortcuts);
    window = target;
    destroyHandler = g_signal_connect(target, "destroy", G_CALLBACK(OnWindowDestroyed), this);
    return true;
}

void kivMenu::ShareShortcutsWith(GtkWindow* other)
{
    if (shortcuts && other && !HasShortcuts(other, shortcuts))
        gtk_window_add_accel_group(other, shortcuts);
}

// The box stays in the window, holding what the window held.
void kivMenu::Detach()
{
    if (!window)
        return;
    // Disconnected while the window pointer is still at hand, so a later destroy of that window no
    // longer calls this menu.
    g_signal_handler_disconnect(window, destroyHandler);
    if (ownShortcuts)
        gtk_window_remove_accel_group(window, shortcuts);
    if (GtkWidget* box = gtk_widget_get_parent(bar))
        gtk_container_remove(GTK_CONTAINER(box), bar);
    window = nullptr;
    destroyHandler = 0;
}

// Runs before the window destroys its children, so the bar survives its window.
void kivMenu::OnWindowDestroyed(GtkWidget*, void* menu)
{
    static_cast<kivMenu*>(menu)->Detach();
}

// Returns the first match in order of creation, or null; the widget stays owned by the menu.
GtkWidget* kivMenu::FindItem(unsigned long command) const
{
    for (const auto& item : items)
        if (item->command == command)
            return item->widget;
    return nullptr;
}

long kivMenu::GetMenuId(GtkWidget* menu) const
{
    for (const Menu& known : menus)
        if (known.menu == menu)
            return known.id;
    // Stands for a menu that this object did not make.
    return 0;
}
