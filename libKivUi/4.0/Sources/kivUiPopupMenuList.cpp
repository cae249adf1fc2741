/*
 * Turns a text into a tree of menu items. StartFill brings line ends and bars to one separator,
 * cuts the text there, and lets Insert follow the slashes of each piece down through the sub-lists
 * when the menu is hierarchical. Clear takes the tree apart without recursion.
 */
#include "kivUiPopupMenuList.h"

namespace
{
// The text's lines joined with '|': line ends of either kind count as separators.
std::string JoinedLines(const kivText& text)
{
    std::string joined(text.c_text(), static_cast<size_t>(text.Length()));
    std::string out;
    out.reserve(joined.size());
    for (size_t i = 0; i < joined.size(); ++i)
    {
        const char c = joined[i];
        // The first half of a two-character line end is dropped, so the pair yields one bar and
        // not an empty item.
        if (c == '\r' && i + 1 < joined.size() && joined[i + 1] == '\n')
            continue;
        out += (c == '\r' || c == '\n') ? '|' : c;
    }
    // A last line end ends the last line; it adds no empty item.
    if (!out.empty() && out.back() == '|' && !joined.empty() && (joined.back() == '\n' || joined.back() == '\r'))
        out.pop_back();
    return out;
}
}

void kivUiPopupMenuList::StartFill(const kivText& text, bool hierarchical)
{
    Clear();
    const std::string joined = JoinedLines(text);
    if (joined.empty())
        return;
    size_t start = 0;
    for (;;)
    {
        const size_t bar = joined.find('|', start);
        // Empty pieces count: "a||b" makes three items, the middle one without text.
        Insert(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start), hierarchical);
        if (bar == std::string::npos)
            return;
        start = bar + 1;
    }
}

void kivUiPopupMenuList::Clear()
{
    // Sub-lists are detached and freed one at a time. Left to the destructors, a deeply nested
    // menu would recurse once per level and could exhaust the stack.
    std::vector<std::unique_ptr<kivUiPopupMenuList>> pending;
    for (auto& item : items)
        if (auto sub = item->TakeSubList())
            pending.push_back(std::move(sub));
    items.clear();
    while (!pending.empty())
    {
        // This level is freed at the end of the round, when its items no longer own any sub-list.
        std::unique_ptr<kivUiPopupMenuList> level = std::move(pending.back());
        pending.pop_back();
        for (auto& item : level->items)
            if (auto sub = item->TakeSubList())
                pending.push_back(std::move(sub));
    }
}

kivUiPopupMenuItem* kivUiPopupMenuList::GetItem(long position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return items[static_cast<size_t>(position)].get();
}

void kivUiPopupMenuList::Insert(const std::string& path, bool hierarchical)
{
    kivUiPopupMenuList* level = this;
    size_t start = 0;
    for (;;)
    {
        // "File/Open" and then "File/Save" give one File item with two sub-items, because only the
        // part after the last slash is added without a search.
        const size_t slash = hierarchical ? path.find('/', start) : std::string::npos;
        if (slash == std::string::npos)
        {
            level->Append(path.substr(start));
            return;
        }
        level = &level->FindOrAppend(path.substr(start, slash - start)).SubList();
        start = slash + 1;
    }
}

// The first item with equal text is reused, even one that was added as a plain item and has no
// sub-list yet.
kivUiPopupMenuItem& kivUiPopupMenuList::FindOrAppend(const std::string& text)
{
    for (auto& item : items)
    {
        const kivText& held = item->GetText();
        if (text == std::string(held.c_text(), static_cast<size_t>(held.Length())))
            return *item;
    }
    Append(text);
    return *items.back();
}

void kivUiPopupMenuList::Append(const std::string& text)
{
    kivText held;
    held.SetRaw(static_cast<long>(text.size()), text.data());
    items.push_back(std::make_unique<kivUiPopupMenuItem>(held));
}
