/*
 * Runs the base of a popup menu: it owns the item tree, the images and the font that the items in
 * its lists use, and keeps the chosen value. A press opens the first list, takes the focus and
 * starts watching the drawing surface for another object taking it. While a list is open, presses
 * and releases are passed to the list under the point, or close the menu when there is none.
 * Choose stores the result and reports the hit.
 */
#include "kivUiBitmapPopup.h"

#include "kivResources.h"
#include "kivUiOpenPopupContainer.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr unsigned long kNotifySetFocus = kivCode("sFoc");
constexpr unsigned long kFlat = kivCode("cont");
constexpr unsigned long kHierarchical = kivCode("cnth");
constexpr unsigned long kFont = kivCode("teFo");

// In the order of kivUiBitmapPopup::Image.
constexpr unsigned long kImageCodes[] = {kivCode("iUns"), kivCode("iSel"), kivCode("iUnS"), kivCode("iSlS"),
                                         kivCode("iTop"), kivCode("iBot"), kivCode("iSUp"), kivCode("iSUd"),
                                         kivCode("iSDn"), kivCode("iSDd")};
static_assert(sizeof kImageCodes / sizeof kImageCodes[0] == kivUiBitmapPopup::kImageCount);
}

// The false makes the first list open at the popup's own corner and not beside it.
kivUiBitmapPopup::kivUiBitmapPopup() : kivUiBitmapSubPopup(false), font(kivCode("gen9"))
{
    SetItems(&tree);
}

void kivUiBitmapPopup::OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long data)
{
    // Another object took the mouse: it keeps it.
    if (code == kNotifySetFocus && watched && sender == watched)
    {
        Dismiss();
        return;
    }
    kivUiBitmapSubPopup::OnNotification(code, sender, data);
}

// Replaces the item drawing inherited from kivUiBitmapSubPopup with nothing.
void kivUiBitmapPopup::OnUpdate(const kivRect&)
{
}

void kivUiBitmapPopup::OnMouseDown(const kivPoint& point)
{
    // Stays false until every image is loaded, so a press before that opens nothing.
    if (!ready)
        return;
    if (IsOpen())
    {
        pressPoint = point;
        if (kivUiOpenPopupContainer* list = ListAt(point))
        {
            list->OnMouseDownFromParent(ToSurface(point));
            return;
        }
        // A press outside the lists closes them. If it falls on the popup itself, it goes on to
        // open a fresh list.
        PopupListClose();
        if (!GetLocBounds().contains(point))
            return;
    }
    Open(point);
}

void kivUiBitmapPopup::OnUnfocusedMouseUp(const kivPoint& point)
{
    // A release where the press was is the end of the opening click, so the list stays. A release
    // elsewhere chooses or closes.
    if (!IsOpen() || point.equal(pressPoint))
        return;
    if (kivUiOpenPopupContainer* list = ListAt(point))
    {
        list->OnMouseUpFromParent(ToSurface(point));
        return;
    }
    PopupListClose();
}

long kivUiBitmapPopup::GetValue()
{
    return value;
}

bool kivUiBitmapPopup::SetAttribute(unsigned long code, const kivText& text)
{
    if (code == kFlat || code == kHierarchical)
    {
        tree.StartFill(text, code == kHierarchical);
        return true;
    }
    if (code == kFont)
        font = text.ToSignature();
    const long image = ImageOfCode(code);
    if (image >= 0)
    {
        auto* resources = dynamic_cast<kivResources*>(GetResources());
        images[image] = resources ? resources->GetBitmap(text) : nullptr;
        // Worked out again for each image set, so one that fails to load makes the popup unready
        // again.
        ready = std::all_of(std::begin(images), std::end(images), [](const kivBitmap* b) { return b != nullptr; });
    }
    return kivUiBitmapSubPopup::SetAttribute(code, text);
}

void kivUiBitmapPopup::PopupListClose()
{
    if (!IsOpen())
        return;
    ReleaseFocus();
    Dismiss();
}

kivUiBitmapPopup* kivUiBitmapPopup::GetBasePopup()
{
    // Ends the climb from item to opener in kivUiBitmapSubPopup::GetBasePopup.
    return this;
}

kivUbo* kivUiBitmapPopup::GetParentToOpenList()
{
    // An item has to climb past its column to its list; the popup itself uses its direct parent.
    return GetParent();
}

void kivUiBitmapPopup::Choose(long position, const kivText& itemText)
{
    Acquire(); // the hit may exit the popup
    // Value and text are set before the hit, so a handler already reads the new choice.
    value = position;
    SetText(itemText);
    OnBehaveHit();
    Release();
}

void kivUiBitmapPopup::Open(const kivPoint& point)
{
    PopupListOpen();
    // Without items or a usable row image no list opens, and focus and watch must then be left
    // alone.
    if (!GetOpenList())
        return;
    SetFocus();
    GetWidestDrawable(&watched, nullptr);
    // Added after SetFocus, so this watch does not report the popup's own taking of the focus.
    watched->NotificationAdd(kNotifySetFocus, this, 0);
    pressPoint = point;
    UnfocusedEventsActivate();
}

void kivUiBitmapPopup::Dismiss()
{
    // Undoes what Open set up, apart from the focus. It needs watched to be set, as Open leaves
    // it.
    watched->NotificationRemove(kNotifySetFocus, this);
    watched = nullptr;
    CloseOwnList();
    UnfocusedEventsDeactivate();
    Invalidate();
}

long kivUiBitmapPopup::ImageOfCode(unsigned long code)
{
    for (long i = 0; i < kImageCount; ++i)
        if (kImageCodes[i] == code)
            return i;
    return -1;
}
