#pragma once
#include "kivPoint.h"
#include "kivText.h"

#include <vector>

class kivUbo;
typedef struct _GtkWidget GtkWidget;

// One native popup menu: a GtkMenu of text items counted from 1, each optionally
// opening another menu as its submenu. Every menu holds an identifier, the first free
// one from 10000 below 20000 among the menus alive (20000 when all are taken), by which
// its items are told apart. A menu pops up in a nested main loop and answers the leaf
// item chosen in it or in any of its submenus. UI thread only; needs GTK initialised.
class kivUiNativeMenu
{
public:
    // The leaf item a popup ended on: its menu's identifier and its number there.
    struct Choice
    {
        long menu = 0;
        long item = 0;
    };

    kivUiNativeMenu();
    ~kivUiNativeMenu();
    kivUiNativeMenu(const kivUiNativeMenu&) = delete;
    kivUiNativeMenu& operator=(const kivUiNativeMenu&) = delete;

    long GetId() const { return id; }
    GtkWidget* Get() const { return menu; }
    long Count() const { return static_cast<long>(items.size()); }

    // Appends an item; answers its number. A text that is not UTF-8 shows as empty.
    long Add(const kivText& text);
    // Deletes every item; submenus are only let go of, their owner frees them.
    void Clear();
    // The text of item number (from 1); empty out of range.
    kivText ItemText(long number) const;
    // The number of the first item whose text equals the text (bytes compared), 0 if none.
    long Find(const kivText& text) const;
    // The submenu of item number; null when it has none or is out of range.
    kivUiNativeMenu* SubmenuOf(long number) const;
    // Makes the menu the submenu of item number; the caller keeps it alive as long.
    void SetSubmenu(long number, kivUiNativeMenu& submenu);

    // Pops the menu up below the native control, with item number preselected (none
    // when out of range), until it closes. False when nothing was chosen or it could not
    // be shown.
    bool PopUpBelow(GtkWidget* control, long preselected, Choice& chosen);
    // The same at a point of the object, in its coordinates, within the window ('iWin')
    // that holds it; false when the object is in no shown window.
    bool PopUpAt(kivUbo& object, const kivPoint& point, long preselected, Choice& chosen);
    // A point of the object in the coordinates of an ancestor, through every level's own
    // change of coordinates (the scroll offset of scrollable containers included).
    static kivPoint PointInAncestor(kivUbo& object, const kivPoint& point, const kivUbo* ancestor);

private:
    struct Item
    {
        kivUiNativeMenu* owner;
        long number;
        GtkWidget* widget;
        kivText text;
        kivUiNativeMenu* submenu;
    };

    bool Run(long preselected, Choice& chosen);
    void Preselect(long preselected);
    static void OnActivate(GtkWidget* widget, void* item);
    static void OnDeactivate(GtkWidget* widget, void* loop);

    long id;
    GtkWidget* menu;          // one reference of this object
    std::vector<Item*> items; // owned; signal handlers point at them
};
