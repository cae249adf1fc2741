/*
 * Builds the list that an opened popup shows, stacked from the top as border, up arrow, item
 * column, down arrow and border, with the arrows present only when the items do not all fit.
 * Measure works out the heights, and Setup must hand them over together with the opener before
 * Create runs, because Create lays the children out from them. From then on the mouse drives it:
 * resting over an arrow runs a timer, each tick changes the shared scroll offset, and the column
 * is told the new value.
 */
#include "kivUiOpenPopupContainer.h"

#include "kivBitmap.h"
#include "kivUiBitmapPopup.h"
#include "kivUiOpenPopupItemsContainer.h"

#include <algorithm>

namespace
{
constexpr unsigned long kKindColumn = kivCode("uBOL");
constexpr unsigned long kKindImage = kivCode("iBim");
constexpr unsigned long kBorder = kivCode("bord");
constexpr unsigned long kColumn = kivCode("itli");
constexpr unsigned long kArrowUp = kivCode("scUp");
constexpr unsigned long kArrowDown = kivCode("scDn");
constexpr unsigned long kFaceCommand = kivCode("Face");
constexpr unsigned long kEndFace = kivCode("irOf");
constexpr unsigned long kUsableFace = kivCode("ipOf");
constexpr unsigned long kScrollY = kivCode("scrY");
// Seconds between scrolling steps.
constexpr double kStepSeconds = 0.05;
// The step in pixels is ticks / 5 + 5, the ticks counted from this.
constexpr long kFirstTick = 5;
// Of the drawable's height, kept free of the list beside one item.
constexpr long kSurfaceMargin = 100;

// A missing image counts as no height, so an absent border takes no room.
long HeightOf(const kivBitmap* image)
{
    return image ? image->GetRect().height() : 0;
}
}

// Arrows are one item high. A drawable too short for the rule still shows one item.
kivUiOpenPopupMeasure kivUiOpenPopupContainer::Measure(long count, long itemHeight, long borders, long surfaceHeight)
{
    kivUiOpenPopupMeasure m;
    const long total = count * itemHeight;
    // With a surface of 600 and items of 20 the room is 600 - 100 - 20 = 480, so up to 24 items
    // open without arrows.
    const long room = surfaceHeight - kSurfaceMargin - itemHeight;
    if (total <= room)
    {
        m.visibleHeight = total;
        m.listHeight = total + borders;
        return m;
    }
    // Two of the items that would fit give their place to the arrows, and the division keeps whole
    // items. For 30 items in the example above, 24 - 2 = 22 stay visible, which is 440 pixels, and
    // the scroll range is 600 - 440 = 160.
    m.visibleHeight = std::max(itemHeight, itemHeight * (room / itemHeight - 2));
    // With no items on a very short drawable the difference would be negative, hence the floor of
    // 0.
    m.scrollRange = std::max(0L, total - m.visibleHeight);
    m.listHeight = m.visibleHeight + 2 * itemHeight + borders;
    return m;
}

void kivUiOpenPopupContainer::Setup(kivUiBitmapSubPopup* newOpener, const kivUiOpenPopupMeasure& measure)
{
    opener = newOpener;
    scrollRange = measure.scrollRange;
    visibleHeight = measure.visibleHeight;
}

void kivUiOpenPopupContainer::Exit()
{
    // The opener is cleared before it is told, so an Exit nested in that call finds none and does
    // not tell it a second time.
    if (kivUiBitmapSubPopup* was = opener)
    {
        opener = nullptr;
        was->ForgetOpenList(this);
    }
    kivUiContainer::Exit();
}

void kivUiOpenPopupContainer::Create()
{
    kivUiContainer::Create();
    // The images come from the base popup; without one the list stays without children.
    kivUiBitmapPopup* base = opener ? opener->GetBasePopup() : nullptr;
    if (!base)
        return;
    const long itemHeight = HeightOf(base->GetImage(kivUiBitmapPopup::kItemHilited));
    long top = 0;
    kivBitmap* border = base->GetImage(kivUiBitmapPopup::kTop);
    AddFace(kBorder, top, HeightOf(border), border, nullptr);
    top += HeightOf(border);
    // The same test guards both arrows, so they appear together or not at all.
    if (scrollRange != 0)
    {
        AddFace(kArrowUp, top, itemHeight, base->GetImage(kivUiBitmapPopup::kUpEnd),
                base->GetImage(kivUiBitmapPopup::kUp));
        top += itemHeight;
    }
    CreateAndAdd(kKindColumn, kColumn, 0, top, GetWidth(), visibleHeight, 0, 0, "", true);
    top += visibleHeight;
    if (scrollRange != 0)
    {
        AddFace(kArrowDown, top, itemHeight, base->GetImage(kivUiBitmapPopup::kDownEnd),
                base->GetImage(kivUiBitmapPopup::kDown));
        // Only the down arrow is switched here, since a list at its top has nothing above it.
        // StepDown switches the up arrow on the first step away.
        ShowFace(kArrowDown, kUsableFace);
        top += itemHeight;
    }
    border = base->GetImage(kivUiBitmapPopup::kBottom);
    AddFace(kBorder, top, HeightOf(border), border, nullptr);
}

void kivUiOpenPopupContainer::OnUnfocusedMouseMoved(const kivPoint& point)
{
    kivUbo* child = FindContaining(point);
    // A point over no child gives 0, which counts as having left the arrow.
    const unsigned long name = child ? child->GetSignature() : 0;
    if (scrollRange != 0 && (name == kArrowUp || name == kArrowDown))
    {
        // The timer starts only on entering an arrow, not on each move within it; otherwise every
        // small movement would reset the speed. It also means that a scroll stopped at its end is
        // not started again until the mouse leaves the arrow.
        if (arrow != name)
        {
            arrow = name;
            ticks = kFirstTick;
            TimerStart(kStepSeconds, false, false);
        }
    }
    else if (arrow != 0)
    {
        arrow = 0;
        TimerStop();
    }
    // The move is passed on whatever the arrows did, so the column can hilite its items.
    if (child)
        child->OnUnfocusedMouseMovedFromParent(point);
}

void kivUiOpenPopupContainer::OnUnfocusedMouseDragged(const kivPoint& point)
{
    OnUnfocusedMouseMoved(point);
}

kivUbo* kivUiOpenPopupContainer::NewSubItemNamed(unsigned long kind, unsigned long name)
{
    if (kind == kKindColumn)
        return new kivUiOpenPopupItemsContainer;
    return kivUiContainer::NewSubItemNamed(kind, name);
}

void kivUiOpenPopupContainer::OnTimerCallback()
{
    kivUiOpenPopupItemsContainer* column = GetColumn();
    // Without an arrow under the mouse or a column to move, further ticks would have no use.
    if (arrow == 0 || !column)
    {
        TimerStop();
        return;
    }
    // The scrolling speeds up by one pixel every five ticks: ticks 5 to 9 give a step of 6, ticks
    // 10 to 14 a step of 7.
    const long step = ticks / 5 + 5;
    ++ticks;
    if (arrow == kArrowDown)
        StepDown(step);
    else
        StepUp(step);
    // The step methods change only the offset. The column is moved here, after the last, shortened
    // step as well.
    column->OnCommand(kScrollY, static_cast<unsigned long>(scroll), nullptr);
}

kivUiOpenPopupItemsContainer* kivUiOpenPopupContainer::GetColumn()
{
    return dynamic_cast<kivUiOpenPopupItemsContainer*>(FindItemNamed(kColumn));
}

// The first image becomes the end face and the second the usable face. The borders pass no second
// image and keep one look.
kivUbo* kivUiOpenPopupContainer::AddFace(unsigned long name, long top, long height, kivBitmap* normal,
                                         kivBitmap* pressed)
{
    kivUbo* face = CreateAndAdd(kKindImage, name, 0, top, GetWidth(), height, 0, 0, "", true);
    face->SetAttributeImage(kEndFace, normal);
    if (pressed)
        face->SetAttributeImage(kUsableFace, pressed);
    return face;
}

void kivUiOpenPopupContainer::ShowFace(unsigned long arrowName, unsigned long face)
{
    GetItemNamed(arrowName)->OnCommand(kFaceCommand, face, nullptr);
}

void kivUiOpenPopupContainer::StepDown(long step)
{
    // The first step away from the top makes the way back up usable.
    if (scroll == 0)
        ShowFace(kArrowUp, kUsableFace);
    scroll += step;
    if (scroll < scrollRange)
        return;
    // The last step is cut to the range: from 155 with a range of 160, a step of 6 would give 161.
    scroll = scrollRange;
    ShowFace(kArrowDown, kEndFace);
    TimerStop();
}

// Stops on reaching the top, as the way down does at the end.
void kivUiOpenPopupContainer::StepUp(long step)
{
    // Tested before the offset changes, as only a step that leaves the bottom must give the down
    // arrow its usable face again.
    if (scroll == scrollRange)
        ShowFace(kArrowDown, kUsableFace);
    scroll -= step;
    if (scroll > 0)
        return;
    scroll = 0;
    ShowFace(kArrowUp, kEndFace);
    TimerStop();
}
