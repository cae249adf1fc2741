#pragma once
#include "kivUiNativeMenu.h"
#include "kivUiSystemButton.h"

#include <memory>
#include <vector>

// A native popup button: a button that shows the widget text and, when clicked, pops up
// a native menu of the items below it, the current item preselected. Items come from
// 'cont' (flat) or 'cnth' (a '/' in an item text nests it into submenus: "A/x|A/y|B"
// gives A, holding x and y, and B), '|'-separated or one a line, or from a list of texts
// (SetAttributeObject 'cont'). The value counts the top menu's items from 0; choosing a
// submenu's item sets the text to the item's full path and leaves the value. Every
// choice of a leaf sends a hit. UI thread only.
class kivUiSystemPopup : public kivUiSystemButton
{
public:
    unsigned long GetName() const override;
    void Exit() override;
    void Create() override;
    void AfterCreate() override;
    // Selects the top item with exactly that text once the menu exists (before, only
    // stores the text); a text no top item has changes nothing.
    void SetText(const char* newText) override;
    void SetText(const kivText& newText) override;
    // The top item of that index (from 0), without a hit; nothing without a control.
    void SetValue(long value) override;
    // The top item shown, from 0; -1 when none, 0 without a control.
    long GetValue() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiSystemButton::SetAttribute;
    void SetAttributeObject(unsigned long code, kivObject* object) override;

    // The leaf item that was chosen in the menu or a submenu; other choices are ignored.
    void OnMenuChoice(const kivUiNativeMenu::Choice& chosen);

protected:
    void OnNativeHit() override;
    // Makes the top menu, once, when the parent can hold native controls.
    void MakeMenu();
    kivUiNativeMenu* TopMenu() const { return menus.empty() ? nullptr : menus.front().get(); }

private:
    // One leaf of the menu: the item's number in its menu, and the index of its text.
    struct Record
    {
        long menu;
        long item;
        long value;
    };
    struct Entry
    {
        long index;
        kivText text;
    };

    void SetEntries(const kivText& items, bool nested);
    void Rebuild();
    void Insert(const Entry& entry);
    void DisposeMenus();

    std::vector<std::unique_ptr<kivUiNativeMenu>> menus; // the top menu first, then every submenu
    std::vector<Record> records;
    std::vector<Entry> entries;
    bool hierarchical = true;
};
