/*
 * Runs a popup button whose choices live in native menus, flat or nested. The attributes fill
 * entries, the lasting list; Rebuild turns it into menus and into records, which lead from a menu
 * item back to its entry. Entries may be set before the menu exists, and MakeMenu then builds from
 * them. A choice comes back through OnMenuChoice, which updates text and value and reports the
 * hit. Stored values count items from 1, while SetValue and GetValue count from 0.
 */
#include "kivUiSystemPopup.h"

#include "kivObjectsList.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr unsigned long kFlatItems = kivCode("cont");
constexpr unsigned long kNestedItems = kivCode("cnth");

// The lines of a text of several lines joined with '|'; one line stays as it is.
kivText JoinedLines(const kivText& items)
{
    const long lines = items.LinesCount();
    if (lines <= 1)
        return items;
    kivText joined;
    for (long i = 0; i < lines; ++i)
    {
        if (i > 0)
            joined.AddChar('|');
        joined.Add(items.Line(i));
    }
    return joined;
}

// The '|'-separated pieces of a text, empty ones included; none for an empty text.
std::vector<kivText> Pieces(const kivText& joined, char separator)
{
    std::vector<kivText> pieces;
    const char* bytes = joined.c_text();
    const long length = joined.Length();
    long start = 0;
    // Runs one step past the last byte so that the final piece is stored too: "a||b" gives "a", ""
    // and "b", and "a|" gives "a" and "".
    for (long at = 0; length > 0 && at <= length; ++at)
    {
        if (at < length && bytes[at] != separator)
            continue;
        pieces.push_back(joined.Middle(start, at - start));
        start = at + 1;
    }
    return pieces;
}
}

unsigned long kivUiSystemPopup::GetName() const
{
    return kivCode("iSpu");
}

void kivUiSystemPopup::Exit()
{
    DisposeMenus();
    kivUiSystemButton::Exit();
}

void kivUiSystemPopup::Create()
{
    MakeMenu();
    kivUiSystemButton::Create();
}

void kivUiSystemPopup::AfterCreate()
{
    // Text set before the menu existed was only stored. Setting it again now looks it up among the
    // items and selects the matching one.
    kivUbo::AfterCreate();
    const kivText shown(GetText());
    if (!shown.IsEmpty())
        SetText(shown);
}

// The object's own SetText(const kivText&) calls this one: the widget text is set here.
void kivUiSystemPopup::SetText(const char* newText)
{
    const kivText wanted(newText ? newText : "");
    kivUiNativeMenu* top = TopMenu();
    if (!top)
    {
        // With no menu to search, the text is kept unchecked until AfterCreate sets it again.
        kivUbo::SetText(wanted.c_text());
        return;
    }
    const long item = top->Find(wanted);
    // Find answers 0 for no match; an unknown text changes neither the shown text nor the value.
    if (item == 0)
        return;
    kivUbo::SetText(wanted.c_text());
    // Goes straight to the button, because Find already counts from 1 and this class's SetValue
    // would add another 1.
    kivUiSystemButton::SetValue(item);
}

void kivUiSystemPopup::SetText(const kivText& newText)
{
    SetText(newText.c_text());
}

void kivUiSystemPopup::SetValue(long newValue)
{
    kivUiNativeMenu* top = TopMenu();
    if (!native.Exists() || !top)
        return;
    // From the caller's 0-based count to the menu's 1-based one: 2 is stored as 3, and GetValue
    // answers 2 again. The text is then taken from the stored value, not from the argument.
    kivUiSystemButton::SetValue(newValue + 1);
    kivUbo::SetText(top->ItemText(value).c_text());
}

long kivUiSystemPopup::GetValue()
{
    // Before the native control exists the answer is 0, the same as for the first item.
    return native.Exists() ? value - 1 : 0;
}

bool kivUiSystemPopup::SetAttribute(unsigned long code, const kivText& text)
{
    if (code != kFlatItems && code != kNestedItems)
        return kivUiSystemButton::SetAttribute(code, text);
    // Both codes replace the whole list; the code alone decides whether '/' in an entry opens a
    // submenu.
    SetEntries(text, code == kNestedItems);
    Rebuild();
    return true;
}

void kivUiSystemPopup::SetAttributeObject(unsigned long code, kivObject* object)
{
    if (code != kFlatItems)
        return;
    hierarchical = false;
    // Cleared before the cast, so an object that is no list, or null, leaves an empty menu.
    entries.clear();
    if (auto* list = dynamic_cast<kivObjectsList*>(object))
    {
        long position = 0;
        for (kivObject* element : *list)
        {
            if (auto* text = dynamic_cast<kivText*>(element))
                entries.push_back({position, *text});
            // Counts elements that are no text as well, so an entry's index is its place in the
            // list: text, other, text gives 0 and 2.
            ++position;
        }
    }
    Rebuild();
}

void kivUiSystemPopup::OnMenuChoice(const kivUiNativeMenu::Choice& chosen)
{
    kivUiNativeMenu* top = TopMenu();
    for (const Record& record : records)
    {
        // Item numbers repeat from one menu to the next, so only menu and item together identify a
        // record. A choice without a record is ignored and reports no hit.
        if (record.menu != chosen.menu || record.item != chosen.item)
            continue;
        if (top && record.menu == top->GetId())
        {
            value = static_cast<int32_t>(record.item);
            kivUbo::SetText(top->ItemText(record.item).c_text());
        }
        else
        {
            // An item in a submenu has no number in the top menu, so value stays as it is and the
            // text becomes the entry's full path, such as "A/B".
            for (const Entry& entry : entries)
                if (entry.index == record.value)
                    kivUbo::SetText(entry.text.c_text());
        }
        OnBehaveHit();
        return;
    }
}

// The button was clicked: the menu pops up below it, the current item preselected.
void kivUiSystemPopup::OnNativeHit()
{
    kivUiNativeMenu* top = TopMenu();
    kivUiNativeMenu::Choice chosen;
    if (top && top->PopUpBelow(native.Get(), value, chosen))
        OnMenuChoice(chosen);
}

void kivUiSystemPopup::MakeMenu()
{
    // Makes the top menu only once, and only when the parent has a native container. Until then
    // TopMenu() has nothing to give and the other methods merely store.
    if (!menus.empty() || !GetParent() || !GetParent()->GetNativeContainerRef())
        return;
    menus.push_back(std::make_unique<kivUiNativeMenu>());
    Rebuild();
}

void kivUiSystemPopup::SetEntries(const kivText& items, bool nested)
{
    hierarchical = nested;
    entries.clear();
    long index = 0;
    // Line breaks and '|' both separate entries, since the lines are joined first: the lines "a"
    // and "b|c" give three entries, indexed 0 to 2.
    for (kivText& piece : Pieces(JoinedLines(items), '|'))
        entries.push_back({index++, piece});
}

// Before the menu exists only the entries are kept: Create builds it.
void kivUiSystemPopup::Rebuild()
{
    kivUiNativeMenu* top = TopMenu();
    if (!top)
        return;
    // The top menu is emptied while its submenus still exist; they are destroyed only by the
    // resize below.
    top->Clear();
    menus.resize(1); // the submenus go; the top menu stays
    records.clear();
    for (const Entry& entry : entries)
        Insert(entry);
    // Counts top-level items only, after the inserts. The range starts at 0 because item numbers
    // start at 1 and 0 stands for no item.
    SetRange(0, static_cast<int32_t>(std::min<long>(top->Count(), INT32_MAX)));
    kivUiSystemButton::SetValue(value);
}

// Walks down the path of the entry's text, a submenu a '/', and appends the last part
// as a leaf; parts already there share their submenu.
void kivUiSystemPopup::Insert(const Entry& entry)
{
    kivUiNativeMenu* menu = TopMenu();
    // For "A/B" and then "A/C", the first adds A with a submenu holding B; the second finds A and
    // its submenu and adds only C. Flat entries keep their '/' and go in as one part.
    const std::vector<kivText> parts = hierarchical ? Pieces(entry.text, '/') : std::vector<kivText>{entry.text};
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        long item = menu->Find(parts[i]);
        if (item == 0)
            item = menu->Add(parts[i]);
        kivUiNativeMenu* submenu = menu->SubmenuOf(item);
        if (!submenu)
        {
            menus.push_back(std::make_unique<kivUiNativeMenu>());
            submenu = menus.back().get();
            menu->SetSubmenu(item, *submenu);
        }
        menu = submenu;
    }
    // Pieces gives nothing for an empty text, so a nested empty entry falls back to its own text
    // as the leaf.
    const kivText& leaf = parts.empty() ? entry.text : parts.back();
    records.push_back({menu->GetId(), menu->Add(leaf), entry.index});
}

void kivUiSystemPopup::DisposeMenus()
{
    // The entries stay, so a later MakeMenu can build the same menus again.
    records.clear();
    menus.clear();
}
