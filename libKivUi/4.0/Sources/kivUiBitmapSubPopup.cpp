/*
 * Draws one item of a popup menu and opens the list of its sub-items. Images, font and text colour
 * come from the base popup, found by climbing from the item to its list and on to that list's
 * opener. PopupListOpen measures a new list, adds it to the widest drawable surface and keeps it
 * in openList; CloseOwnList takes it down. ListAt follows the chain of open lists through their
 * hilited items to find the one under a point.
 */
#include "kivUiBitmapSubPopup.h"

#include "kivBitmap.h"
#include "kivUiBitmapPopup.h"
#include "kivUiOpenPopupContainer.h"
#include "kivUiOpenPopupItemsContainer.h"

#include <cstdio>

namespace
{
constexpr unsigned long kKindOpenList = kivCode("uBOP");
// An item's list opens this much left of its right edge and below its top.
constexpr long kBesideOverlap = 10;
constexpr long kBesideDrop = 5;

// A missing image counts as an empty rectangle, so an absent border adds no height.
kivRect SizeOf(const kivBitmap* image)
{
    return image ? image->GetRect() : kivRect();
}
}

kivUiBitmapSubPopup::kivUiBitmapSubPopup(bool opensBeside) : opensBeside(opensBeside)
{
}

unsigned long kivUiBitmapSubPopup::GetName() const
{
    return kivCode("iBpu");
}

void kivUiBitmapSubPopup::Exit()
{
    // The list is a child of the surface and not of this item, so it has to be closed here.
    PopupListClose();
    kivUiBitmapButton::Exit();
}

void kivUiBitmapSubPopup::OnUpdate(const kivRect& area)
{
    kivUiBitmapPopup* base = GetBasePopup();
    // An item that is not in an open list has no base, and so no images to draw.
    if (!base)
        return;
    const bool branch = HasSubItems();
    kivBitmap* face = base->GetImage(branch ? (hilited ? kivUiBitmapPopup::kBranchHilited : kivUiBitmapPopup::kBranch)
                                            : (hilited ? kivUiBitmapPopup::kItemHilited : kivUiBitmapPopup::kItem));
    if (face)
        DrawBitmap(face, face->GetRect(), face->GetRect(), area);
    kivRect textArea(GetLocBounds());
    textArea.inset(5, 2);
    kivText shown;
    GetText(shown);
    DrawTextBox(base->GetFont(), 0, textArea, area, shown, base->GetTextColour());
}

void kivUiBitmapSubPopup::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,irOf,irOn,ipOf,ipOn,teCl,teFo,text");
}

kivUbo* kivUiBitmapSubPopup::NewSubItemNamed(unsigned long kind, unsigned long name)
{
    if (kind == kKindOpenList)
        return new kivUiOpenPopupContainer;
    return kivUiBitmapButton::NewSubItemNamed(kind, name);
}

kivUiBehaviour* kivUiBitmapSubPopup::NewBehaviour()
{
    // Code that asks for the behaviour must expect null, as GetShownFace in kivUiBitmapButton
    // does.
    return nullptr;
}

void kivUiBitmapSubPopup::PopupListClose()
{
    CloseOwnList();
}

kivUiBitmapPopup* kivUiBitmapSubPopup::GetBasePopup()
{
    auto* list = dynamic_cast<kivUiOpenPopupContainer*>(GetParentToOpenList());
    if (!list || !list->GetOpener())
        return nullptr;
    // Recurses through nested lists until kivUiBitmapPopup returns itself.
    return list->GetOpener()->GetBasePopup();
}

kivUbo* kivUiBitmapSubPopup::GetParentToOpenList()
{
    // The item's parent is the column of items, and the column's parent is the list.
    kivUbo* column = GetParent();
    return column ? column->GetParent() : nullptr;
}

bool kivUiBitmapSubPopup::HasSubItems() const
{
    return items && !items->IsEmpty();
}

void kivUiBitmapSubPopup::ForgetOpenList(const kivUiOpenPopupContainer* list)
{
    // The test keeps a list that was already replaced from clearing its successor.
    if (openList == list)
        openList = nullptr;
}

void kivUiBitmapSubPopup::PopupListOpen()
{
    // One item has at most one list open, so the old one goes first.
    CloseOwnList();
    kivUiBitmapPopup* base = GetBasePopup();
    if (!base || !HasSubItems() || !GetParentToOpenList())
        return;
    // The hilited item's image sets the row height and the list's width; without a height there
    // are no rows to lay out.
    const kivRect item = SizeOf(base->GetImage(kivUiBitmapPopup::kItemHilited));
    if (item.height() <= 0)
        return;
    kivUbo* surface = nullptr;
    kivRect surfaceHere;
    GetWidestDrawable(&surface, &surfaceHere);
    const long borders = SizeOf(base->GetImage(kivUiBitmapPopup::kTop)).height() +
                         SizeOf(base->GetImage(kivUiBitmapPopup::kBottom)).height();
    const kivUiOpenPopupMeasure measure =
        kivUiOpenPopupContainer::Measure(items->GetCount(), item.height(), borders, surface->GetHeight());
    auto* list = dynamic_cast<kivUiOpenPopupContainer*>(NewSubItemNamed(kKindOpenList, 0));
    if (!list)
        return;
    list->Dynamic();
    if (!surface->ChildsAdd(list))
    {
        std::printf("bitmap popup: the list cannot be placed on '%s'\n",
                    kivText().FromSignature(surface->GetName()).c_text());
        // The surface refused the list, so it is still owned here.
        delete list;
        return;
    }
    list->Setup(this, measure);
    // surfaceHere is the surface in this item's coordinates. With left -30 and top -40 the list
    // goes to 30, 40; beside an item 120 wide it goes to 140, 45.
    kivPoint at(-surfaceHere.left, -surfaceHere.top);
    if (opensBeside)
        at.add(GetWidth() - kBesideOverlap, kBesideDrop);
    list->SetPositionAndSize(at.h, at.v, item.width(), measure.listHeight);
    // Set before Create and the calls after it, so code they run already finds the list.
    openList = list;
    list->Create();
    list->AfterCreate();
    list->OnOpen();
    list->Show();
    list->Invalidate();
    list->UnfocusedEventsActivate();
}

kivUiOpenPopupContainer* kivUiBitmapSubPopup::ListAt(const kivPoint& point)
{
    const kivPoint onSurface = ToSurface(point);
    kivUiOpenPopupContainer* found = nullptr;
    for (kivUiBitmapSubPopup* at = this; at && at->openList;)
    {
        // Keeps looking after a match, so where two lists overlap the deeper one wins.
        if (at->openList->GetGloBounds().contains(onSurface))
            found = at->openList;
        kivUiOpenPopupItemsContainer* column = at->openList->GetColumn();
        at = column ? column->GetHilited() : nullptr;
    }
    return found;
}

kivPoint kivUiBitmapSubPopup::ToSurface(const kivPoint& point)
{
    kivRect surfaceHere;
    GetWidestDrawable(nullptr, &surfaceHere);
    // With the surface's left at -30, a point at 5 in this item is at 35 on the surface.
    return kivPoint(point.h - surfaceHere.left, point.v - surfaceHere.top);
}

void kivUiBitmapSubPopup::CloseOwnList()
{
    kivUiOpenPopupContainer* list = openList;
    if (!list)
        return;
    // Cleared before the list is taken down, so a nested close or ForgetOpenList during Exit finds
    // nothing left to do.
    openList = nullptr;
    list->UnfocusedEventsDeactivate();
    list->Hide();
    list->Exit();
}
