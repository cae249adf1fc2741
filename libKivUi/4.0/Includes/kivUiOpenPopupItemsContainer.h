#pragma once
#include "kivUiScrollableContainer.h"

class kivUiBitmapPopup;
class kivUiBitmapSubPopup;

// The scrolling column of item widgets of an open bitmap popup list ('itli'). The mouse
// resting on an item hilites it, and after 0.2 s opens its sub-items' list; a press on
// an item chooses it, and so does a release once the mouse has moved over the column.
// Event-loop thread only.
class kivUiOpenPopupItemsContainer : public kivUiScrollableContainer
{
public:
    // One item widget per item of the opener's list, as large as the 'iUns' image.
    void Create() override;
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnUnfocusedMouseMoved(const kivPoint& point) override;
    // 'iBpu' makes an item widget.
    kivUbo* NewSubItemNamed(unsigned long kind, unsigned long name) override;
    // Opens the hilited item's list.
    void OnTimerCallback() override;

    kivUiBitmapSubPopup* GetHilited() const { return hilited; }

private:
    kivUiBitmapSubPopup* GetOpener();
    kivUiBitmapPopup* GetBasePopup();
    // The item under the point, when the point lies in the part of the column shown.
    kivUiBitmapSubPopup* ItemAt(const kivPoint& point);
    void Hilite(kivUiBitmapSubPopup* item);

    bool movedOver = false;
    kivUiBitmapSubPopup* hilited = nullptr; // a child of this column
};
