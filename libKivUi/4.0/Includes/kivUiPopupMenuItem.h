#pragma once
#include "kivText.h"

#include <memory>

class kivUiPopupMenuList;

// One entry of a bitmap popup's item tree: its text and, when it has sub-items, the
// list of them (owned; null without sub-items).
class kivUiPopupMenuItem
{
public:
    explicit kivUiPopupMenuItem(const kivText& text);
    ~kivUiPopupMenuItem();

    const kivText& GetText() const { return text; }
    kivUiPopupMenuList* GetSubList() const { return subList.get(); }
    // The sub-list, made empty when the item has none yet.
    kivUiPopupMenuList& SubList();
    // Hands the sub-list over, leaving the item without one.
    std::unique_ptr<kivUiPopupMenuList> TakeSubList();

private:
    kivText text;
    std::unique_ptr<kivUiPopupMenuList> subList;
};
