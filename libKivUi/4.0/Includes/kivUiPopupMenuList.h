#pragma once
#include "kivUiPopupMenuItem.h"

#include <memory>
#include <string>
#include <vector>

// The items of one level of a bitmap popup, in order; owns them and their sub-lists.
class kivUiPopupMenuList
{
public:
    kivUiPopupMenuList() = default;
    kivUiPopupMenuList(const kivUiPopupMenuList&) = delete;
    kivUiPopupMenuList& operator=(const kivUiPopupMenuList&) = delete;
    // Empties the list, then adds one item per '|'-separated text of the whole text, its
    // lines first joined with '|'. When hierarchical, "head/rest" files rest under the
    // first item named head (made when missing), level by level; otherwise the slashes
    // stay in the item's text. An empty text gives an empty list.
    void StartFill(const kivText& text, bool hierarchical);
    // Level by level: a deep tree from outside must not use up the stack either.
    void Clear();
    ~kivUiPopupMenuList() { Clear(); }

    long GetCount() const { return static_cast<long>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    // Null out of range.
    kivUiPopupMenuItem* GetItem(long position) const;

private:
    // Iterative: a path of many slashes must not use up the stack.
    void Insert(const std::string& path, bool hierarchical);
    kivUiPopupMenuItem& FindOrAppend(const std::string& text);
    void Append(const std::string& text);

    std::vector<std::unique_ptr<kivUiPopupMenuItem>> items;
};
