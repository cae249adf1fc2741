/*
 * Keeps a popup menu that can be opened over any widget, creating the native menu only when it is
 * first needed.
 */
#include "kivUiSystemPopupHelper.h"

#include "kivUiNativeMenu.h"

kivUiSystemPopupHelper::kivUiSystemPopupHelper() = default;

// Defined where kivUiNativeMenu is a complete type, which deleting the menu requires.
kivUiSystemPopupHelper::~kivUiSystemPopupHelper() = default;

void kivUiSystemPopupHelper::Clear()
{
    if (menu)
        menu->Clear();
}

void kivUiSystemPopupHelper::Add(const kivText& text)
{
    Menu().Add(text);
}

long kivUiSystemPopupHelper::Count() const
{
    return menu ? menu->Count() : 0;
}

bool kivUiSystemPopupHelper::Open(kivUbo& widget, const kivPoint& point, long& selected)
{
    kivUiNativeMenu::Choice chosen;
    // Callers count from 0, the menu from 1: selected 2 preselects item 3, and -1 becomes 0, no
    // item. selected changes only when something was chosen.
    if (!Menu().PopUpAt(widget, point, selected + 1, chosen))
        return false;
    selected = chosen.item - 1;
    return true;
}

kivUiNativeMenu& kivUiSystemPopupHelper::Menu()
{
    if (!menu)
        menu = std::make_unique<kivUiNativeMenu>();
    return *menu;
}
