/*
 * Fills the column of an open popup list with one widget per menu item and turns mouse events into
 * hiliting, sub-lists and a choice. It keeps no link to the popup itself: opener and base popup
 * are looked up through the parent list, so the column must already sit in that list when Create
 * runs. Moving over an item hilites it and may start a timer that opens its sub-items, while a
 * press reports the item to the base popup.
 */
#include "kivUiOpenPopupItemsContainer.h"

#include "kivBitmap.h"
#include "kivUiBitmapPopup.h"
#include "kivUiOpenPopupContainer.h"

namespace
{
constexpr unsigned long kKindItem = kivCode("iBpu");
constexpr unsigned long kItemName = kivCode("none");
// How long the mouse rests on an item before its sub-items open.
constexpr double kOpenSeconds = 0.2;
}

void kivUiOpenPopupItemsContainer::Create()
{
    kivUiScrollableContainer::Create();
    kivUiBitmapSubPopup* opener = GetOpener();
    kivUiBitmapPopup* base = GetBasePopup();
    kivBitmap* face = base ? base->GetImage(kivUiBitmapPopup::kItem) : nullptr;
    // A face implies a base popup, and that implies an opener, so the opener needs no test of its
    // own.
    if (!face || !opener->GetItems())
        return;
    const kivRect size = face->GetRect();
    const kivUiPopupMenuList& items = *opener->GetItems();
    // Items are stacked by the height of the face image: with a height of 20 the third one starts
    // at 40.
    for (long i = 0; i < items.GetCount(); ++i)
    {
        const kivUiPopupMenuItem* item = items.GetItem(i);
        kivUbo* made = CreateAndAdd(kKindItem, kItemName, 0, i * size.height(), size.width(), size.height(), 0, 0,
                                    item->GetText().c_text(), true);
        if (auto* widget = dynamic_cast<kivUiBitmapSubPopup*>(made))
            widget->SetItems(item->GetSubList());
    }
}

// The base popup closes every list, whether or not the press chose an item.
void kivUiOpenPopupItemsContainer::OnMouseDown(const kivPoint& point)
{
    kivUiBitmapPopup* base = GetBasePopup();
    if (!base)
        return;
    base->Acquire(); // the hit may exit the popup
    if (kivUiBitmapSubPopup* item = ItemAt(point))
    {
        kivText chosen;
        item->GetText(chosen);
        base->Choose(item->GetIndex(), chosen);
    }
    base->PopupListClose();
    base->Release();
}

// A press, a drag over the column and a release there choose too.
void kivUiOpenPopupItemsContainer::OnMouseUp(const kivPoint& point)
{
    // Without a move over the column first, a release is ignored, such as that of the click which
    // opened the list.
    if (movedOver)
        OnMouseDown(point);
}

void kivUiOpenPopupItemsContainer::OnUnfocusedMouseMoved(const kivPoint& point)
{
    movedOver = true;
    kivUiBitmapSubPopup* item = ItemAt(point);
    // Staying on the hilited item changes nothing, so its wait is not restarted and its open
    // sub-list is not closed. A point on no item keeps the last hilite.
    if (item && item != hilited)
        Hilite(item);
}

kivUbo* kivUiOpenPopupItemsContainer::NewSubItemNamed(unsigned long kind, unsigned long name)
{
    if (kind == kKindItem)
        return new kivUiBitmapSubPopup;
    return kivUiScrollableContainer::NewSubItemNamed(kind, name);
}

void kivUiOpenPopupItemsContainer::OnTimerCallback()
{
    if (hilited)
        hilited->PopupListOpen();
}

kivUiBitmapSubPopup* kivUiOpenPopupItemsContainer::GetOpener()
{
    auto* list = dynamic_cast<kivUiOpenPopupContainer*>(GetParent());
    return list ? list->GetOpener() : nullptr;
}

kivUiBitmapPopup* kivUiOpenPopupItemsContainer::GetBasePopup()
{
    kivUiBitmapSubPopup* opener = GetOpener();
    return opener ? opener->GetBasePopup() : nullptr;
}

// Items scrolled out of the column must not answer for the borders and arrows over them.
kivUiBitmapSubPopup* kivUiOpenPopupItemsContainer::ItemAt(const kivPoint& point)
{
    // The point is in scrolled coordinates, so the column's bounds are shifted by the scroll
    // offset before the test.
    kivRect shown(GetLocBounds());
    shown.offset(GetScroll());
    if (!shown.contains(point))
        return nullptr;
    return dynamic_cast<kivUiBitmapSubPopup*>(FindContaining(point));
}

void kivUiOpenPopupItemsContainer::Hilite(kivUiBitmapSubPopup* item)
{
    // The sub-list of the item being left closes before another item can open its own.
    if (hilited)
    {
        hilited->SetHilited(false);
        hilited->PopupListClose();
        hilited->Invalidate();
    }
    // A wait begun for the previous item must end here. The callback opens whatever is hilited at
    // that time, so the new item would open too early.
    TimerStop();
    hilited = item;
    item->SetHilited(true);
    item->Invalidate();
    if (item->HasSubItems())
        TimerStart(kOpenSeconds, true, false);
}
