/*
 * Holds one menu item's text and its optional sub-list, which SubList makes on first use and
 * TakeSubList moves out, leaving none.
 */
#include "kivUiPopupMenuItem.h"

#include "kivUiPopupMenuList.h"

kivUiPopupMenuItem::kivUiPopupMenuItem(const kivText& text) : text(text)
{
}

kivUiPopupMenuItem::~kivUiPopupMenuItem() = default;

std::unique_ptr<kivUiPopupMenuList> kivUiPopupMenuItem::TakeSubList()
{
    return std::move(subList);
}

kivUiPopupMenuList& kivUiPopupMenuItem::SubList()
{
    if (!subList)
        subList = std::make_unique<kivUiPopupMenuList>();
    return *subList;
}
