#pragma once
#include "kivUiBitmapButton.h"

class kivUiBitmapPopup;
class kivUiOpenPopupContainer;
class kivUiPopupMenuList;

// One item of an open bitmap popup list ('iBpu' made by the list's column), and the base
// of the popup itself. It draws the popup's item faces and text and can open the list of
// its own items: an item's list opens to its right, overlapping it by 10 pixels. It
// handles the mouse without a behaviour: the popup holds the mouse while its lists are
// open. Event-loop thread only.
class kivUiBitmapSubPopup : public kivUiBitmapButton
{
public:
    explicit kivUiBitmapSubPopup(bool opensBeside = true);

    unsigned long GetName() const override;
    // Closes its list first.
    void Exit() override;
    // The popup's face for this item's state, then its text inset 5 by 2 pixels.
    void OnUpdate(const kivRect& area) override;
    void EnumerateAttributeNames(kivText& out) override;
    // 'uBOP' makes the open list.
    kivUbo* NewSubItemNamed(unsigned long kind, unsigned long name) override;
    kivUiBehaviour* NewBehaviour() override;

    // Closes the list this widget opened, with the lists opened from it.
    virtual void PopupListClose();
    // The popup at the root of the tree of open lists; null for an item outside one.
    virtual kivUiBitmapPopup* GetBasePopup();
    // The object the open list is placed from: the list that holds an item.
    virtual kivUbo* GetParentToOpenList();

    // Closes any list of its own and opens one over the topmost drawable object above;
    // nothing without items, or when the popup's images cannot size it.
    void PopupListOpen();
    // Whether the point (in this widget's coordinates) lies on its open list or on one
    // opened from it; the deepest such list, null when none.
    kivUiOpenPopupContainer* ListAt(const kivPoint& point);

    void SetItems(kivUiPopupMenuList* list) { items = list; }
    kivUiPopupMenuList* GetItems() const { return items; }
    bool HasSubItems() const;
    void SetHilited(bool on) { hilited = on; }
    bool IsHilited() const { return hilited; }
    kivUiOpenPopupContainer* GetOpenList() const { return openList; }
    bool OpensBeside() const { return opensBeside; }
    // Called by the list when it is exited by someone else.
    void ForgetOpenList(const kivUiOpenPopupContainer* list);

protected:
    // From this widget's coordinates to those of the topmost drawable above, where the
    // lists lie.
    kivPoint ToSurface(const kivPoint& point);
    // Stops the list's outside events, hides and exits it, forgets it.
    void CloseOwnList();

private:
    kivUiOpenPopupContainer* openList = nullptr; // counted by its parent, not by this
    bool opensBeside;
    kivUiPopupMenuList* items = nullptr; // owned by the popup's tree
    bool hilited = false;
};
