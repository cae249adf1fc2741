#pragma once
#include "kivApplicationObject.h"
#include "kivText.h"

#include <memory>
#include <vector>

struct kivMenuEntry;
typedef struct _GtkAccelGroup GtkAccelGroup;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// The application's menu service ('Appl','Menu'): builds a GtkMenuBar of GtkMenuItems
// from menu descriptions (resources of type 'menu'), with their shortcuts in one
// GtkAccelGroup, and routes a chosen item's command through the window manager (front
// window, then application), then the standard edit and close commands. There is no
// global menu bar on Linux: AttachTo puts the bar at the top of a window, and the first
// menu gets a Quit item (Ctrl+Q) when the descriptions have none. A native menu
// is a GtkMenu (the menus of the bar and the sub-menus); items count from 1 in it,
// separators included. UI thread only; Init needs an open GDK display.
class kivMenu : public kivApplicationObject
{
public:
    kivMenu();
    ~kivMenu() override;

    // The bar and the shortcut group; false without a display.
    bool Init() override;
    // Takes the bar off its window and frees the native menus.
    void Exit() override;

    // The description whose content/name is the code, from the resources.
    virtual bool Create(unsigned long code);
    virtual bool Create(const char* name);
    // Adds the menus of the 'menu' resource to the bar; false when it cannot be read or
    // is damaged (with the reason on standard output), and then nothing is added.
    virtual bool CreateMenuFromResource(const char* name);
    bool CreateMenuFromText(const kivText& description);
    // Applied to every title and label before use; nothing here.
    virtual void Translate(kivText& text);
    // A menu hit no command handler took: kept for ReadLastMenuHit and announced to the
    // subscribers of 'mHit'. False.
    virtual bool OnMenu(long menu, long item);

    // The command of item (index from 1) of the native menu, routed; true when handled.
    bool OnMenuRef(GtkWidget* menu, long item);
    bool ReadLastMenuHit(long& menu, long& item) const;
    // The standard commands ('undo', 'ecut', 'ecpy', 'epas', 'ecle', 'eall', 'clsw')
    // turned into system commands for the front window; false for any other command.
    bool OnStandardMenu(unsigned long command);

    // Puts the bar into a GtkBox at the top of the window, above what the window held,
    // and its shortcuts on the window; the bar leaves the window it was on before, and
    // leaves this one when it is destroyed.
    bool AttachTo(GtkWindow* window);
    // The shortcuts work in that window too (the framework's windows all get them).
    void ShareShortcutsWith(GtkWindow* window);
    GtkWidget* GetMenuBar() const { return bar; }
    // The window the bar is on; null before AttachTo.
    GtkWindow* GetBarWindow() const { return window; }
    GtkAccelGroup* GetAccelGroup() const { return shortcuts; }
    // The first item with that command; null when none has it.
    GtkWidget* FindItem(unsigned long command) const;
    // The id given to a native menu when it was made; 0 for another.
    long GetMenuId(GtkWidget* menu) const;

private:
    // One item of the item list; signal handlers get a pointer to it.
    struct Item
    {
        kivMenu* owner;
        GtkWidget* menu;
        long index;
        unsigned long command;
        GtkWidget* widget;
        kivText label; // translated
    };
    struct Menu
    {
        GtkWidget* menu;
        long id;
    };

    void AddBar(const std::vector<kivMenuEntry>& menus);
    void AddItems(GtkWidget* menu, const std::vector<kivMenuEntry>& items);
    void AddItem(GtkWidget* menu, long index, const kivMenuEntry& entry);
    void AddQuitEntry();
    GtkWidget* NewMenu();
    kivText Label(const kivText& text);
    void AddShortcut(GtkWidget* widget, const kivMenuEntry& entry);
    void Detach();
    void Free();
    static void OnActivate(GtkWidget* widget, void* item);
    static void OnWindowDestroyed(GtkWidget* window, void* menu);

    std::vector<std::unique_ptr<Item>> items;
    std::vector<Menu> menus;
    long nextId = 1000; // the last id given to a menu or to an item without a command
    long lastMenu = 0;
    long lastItem = 0;
    GtkWidget* bar = nullptr; // held by one reference of this service
    GtkAccelGroup* shortcuts = nullptr;
    GtkWindow* window = nullptr; // the window the bar is on
    unsigned long destroyHandler = 0;
    bool ownShortcuts = false; // put on the bar's window by AttachTo
};
