/*
 * Shows a long list through a small set of row widgets: only entries in or near the view have a
 * row, and rows that leave it are refilled for others. Setup comes first, then CreateFor with the
 * number of entries; AssociateScrollersHit links the scrollers, wheel and row hits. Each scroll
 * moves the items container to a negative offset and calls BindShownRows, which keeps firstShown
 * and the children in step. Entry numbers and row positions differ by firstShown throughout. Each
 * widget is watched for its destruction, and a lost one turns the work that needs it into nothing.
 */
#include "kivUiScrollHelper.h"

#include "kivResources.h"
#include "kivUbo.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr unsigned long kItemContainer = kivCode("cont");
constexpr unsigned long kItemAlternate = kivCode("alte");
constexpr unsigned long kChildLayout = kivCode("chil");
constexpr unsigned long kMaximum = kivCode("max_");
constexpr unsigned long kArrowStep = kivCode("arra");
constexpr unsigned long kNotifyHit = kivCode("iHit");
constexpr unsigned long kNotifyDestroy = kivCode("uDsr");
constexpr unsigned long kHorizontalHit = kivCode("onSh");
constexpr unsigned long kVerticalHit = kivCode("onSv");
constexpr unsigned long kRowHit = kivCode("onCo");
constexpr unsigned long kNotifyWheel = kivCode("whee");

// CreateAndAdd answers the parent's dummy child for a child it could not make or add.
kivUbo* ChildOrNull(kivUbo* parent, kivUbo* made)
{
    return parent->HasItemRef(made) ? made : nullptr;
}

bool IsSide(long side)
{
    return side >= 0 && side <= kivUiScrollHelper::kMaxRowSide;
}
}

kivUiScrollHelper::~kivUiScrollHelper()
{
    // Widgets may outlive the helper and must not go on notifying it.
    LetGoOfWidgets();
}

void kivUiScrollHelper::Setup(kivUbo* newOwner, kivUbo* newScrollContainer, kivUbo* newHorizontal, kivUbo* newVertical,
                              bool centre)
{
    LetGoOfWidgets(); // of an earlier set-up
    owner = newOwner;
    Subscribe(owner, kNotifyDestroy, 0);
    // The owner is already watched at this point, but without an items container the list methods
    // do nothing.
    if (!newScrollContainer)
    {
        std::printf("Scrolling list set up without a scroll container: it stays empty\n");
        return;
    }
    scrollContainer = newScrollContainer;
    horizontalScroller = newHorizontal;
    verticalScroller = newVertical;
    for (kivUbo* widget : {scrollContainer, horizontalScroller, verticalScroller})
        Subscribe(widget, kNotifyDestroy, 0);
    // Children already present are samples of a row. They must go before the items container is
    // added, since removing all children would take it out too.
    if (scrollContainer->GetCount() > 0)
        TakeRowLayoutFromSamples();
    // The size of 1 x 1 is provisional; ResizeItemsContainer sets the real one from the entries.
    items = ChildOrNull(scrollContainer,
                        scrollContainer->CreateAndAdd(containersKind, kItemContainer, 0, 0, 1, 1, 0, 0, nullptr, true));
    if (!items)
        std::printf("Scrolling list: the scroll container refused an items container of kind '%s'\n",
                    kivText().FromSignature(containersKind).c_text());
    Subscribe(items, kNotifyDestroy, 0);
    centreWhenSmaller = centre;
    RecalcScrollers();
}

void kivUiScrollHelper::Setup(kivUbo* newOwner, unsigned long scrollContainerName, unsigned long horizontalName,
                              unsigned long verticalName, bool centre)
{
    if (!newOwner)
    {
        std::printf("Scrolling list set up without an owner: it stays empty\n");
        return;
    }
    // A name of 0 means that there is no such widget, and null is passed on for it.
    auto find = [newOwner](unsigned long name) { return name ? newOwner->FindItemNamed(name) : nullptr; };
    Setup(newOwner, find(scrollContainerName), find(horizontalName), find(verticalName), centre);
}

void kivUiScrollHelper::TakeRowLayoutFromSamples()
{
    scrollContainer->GetAttribute(kChildLayout, rowLayout);
    ReadRowSize();
    scrollContainer->ChildsRemoveAll();
    // One click on an arrow moves by one row.
    if (horizontalScroller)
        horizontalScroller->SetAttribute(kArrowStep, static_cast<long>(rowSize.h));
    if (verticalScroller)
        verticalScroller->SetAttribute(kArrowStep, static_cast<long>(rowSize.v));
    // Otherwise AxisOffset would replace the step just set by a tenth of the range.
    deriveArrowStep = false;
}

// A declared size outside 0 .. kMaxRowSide on either side refuses the layout whole:
// no row is built from it.
void kivUiScrollHelper::ReadRowSize()
{
    // During Setup the items container does not exist yet, so the scroll container leads to the
    // resources.
    kivUbo* inTree = items ? items : scrollContainer;
    auto* resources = inTree ? dynamic_cast<kivResources*>(inTree->GetResources()) : nullptr;
    long width = 0, height = 0;
    // When no size can be had, the row size stays as it was.
    if (!resources || !resources->GetLayoutSize(rowLayout.c_text(), width, height))
        return;
    if (!IsSide(width) || !IsSide(height))
    {
        std::printf("List row layout '%s' refused: size %ld x %ld is not within 0 .. %ld\n", rowLayout.c_text(), width,
                    height, kMaxRowSide);
        rowLayout.SetEmpty();
        return;
    }
    rowSize.set(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

void kivUiScrollHelper::Subscribe(kivUbo* widget, unsigned long code, unsigned long data)
{
    if (widget)
        widget->NotificationAdd(code, this, data);
}

void kivUiScrollHelper::Unsubscribe(kivUbo* widget)
{
    if (!widget)
        return;
    widget->NotificationRemove(kNotifyHit, this);
    widget->NotificationRemove(kNotifyWheel, this);
    widget->NotificationRemove(kNotifyDestroy, this);
}

void kivUiScrollHelper::LetGoOfWidgets()
{
    // The loop goes over the addresses of the fields, so that each is emptied as well as
    // unsubscribed.
    for (kivUbo** widget : {&owner, &scrollContainer, &items, &horizontalScroller, &verticalScroller})
    {
        Unsubscribe(*widget);
        *widget = nullptr;
    }
}

void kivUiScrollHelper::AssociateScrollersHit()
{
    // The last argument comes back as the value of the notification and tells the three hits
    // apart.
    Subscribe(horizontalScroller, kNotifyHit, kHorizontalHit);
    Subscribe(verticalScroller, kNotifyHit, kVerticalHit);
    Subscribe(items, kNotifyHit, kRowHit);
    Subscribe(scrollContainer, kNotifyWheel, 0);
    // From here on CreateFor adjusts the scrollers too.
    recalculateScrollers = true;
}

void kivUiScrollHelper::OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value)
{
    if (code == kNotifyDestroy)
    {
        Forget(sender);
        return;
    }
    if (code == kNotifyWheel)
    {
        // The steps arrive as an unsigned value; the cast gives back the sign of a turn the other
        // way.
        ScrollByWheel(static_cast<long>(value));
        return;
    }
    if (code != kNotifyHit)
        return;
    if (value == kHorizontalHit)
        FollowScroller(horizontalScroller, horizontalRange, true);
    else if (value == kVerticalHit)
        FollowScroller(verticalScroller, verticalRange, false);
    else if (value == kRowHit && items)
    {
        // The items container's hit comes from the row that was hit, while it is current.
        const long row = items->GetCurrentItemHit();
        // The row number counts built rows only: row 3 with firstShown at 40 is entry 43.
        if (row >= 0 && row < items->GetCount())
            SelectElement(firstShown + row, false);
    }
}

// A widget going out of the tree takes its subscriptions with it.
void kivUiScrollHelper::Forget(kivApplicationObject* destroyed)
{
    // One widget may stand in several fields, so the loop does not stop at the first match.
    for (kivUbo** widget : {&owner, &scrollContainer, &items, &horizontalScroller, &verticalScroller})
        if (*widget && static_cast<kivApplicationObject*>(*widget) == destroyed)
            *widget = nullptr;
}

void kivUiScrollHelper::FollowScroller(kivUbo* scroller, long range, bool horizontal)
{
    // A range below 1 means that the content fits and there is nothing to follow.
    if (!scroller || !items || range < 1)
        return;
    // The content moves against the scroller: an offset of 120 puts the container at -120.
    const long offset = ScrollerOffset(scroller, range);
    const kivPoint at = items->GetPosition();
    if (horizontal)
        items->MoveToPosition(-offset, at.v);
    else
        items->MoveToPosition(at.h, -offset);
    // The move may have brought entries into view that have no row yet.
    BindShownRows();
}

// A step away from the user scrolls up. Rows of no height scroll by the arrow step
// the scroller would use for a content without rows.
void kivUiScrollHelper::ScrollByWheel(long steps)
{
    if (!verticalScroller || !items || verticalRange < 1)
        return;
    const long step = rowSize.v > 0 ? rowSize.v : std::max(1L, verticalRange / 10);
    // The container's position is the negated offset: at -200 the list is scrolled by 200, and a
    // positive step count makes that smaller.
    const long offset = -static_cast<long>(items->GetPosition().v) - steps * kWheelRows * step;
    // The scroller gets the new value first because FollowScroller reads the offset from it.
    verticalScroller->SetValue(std::clamp(offset, 0L, verticalRange));
    FollowScroller(verticalScroller, verticalRange, false);
}

void kivUiScrollHelper::CreateFor(long count)
{
    if (!items)
        return;
    if (count > kMaxRows)
        std::printf("Scrolling list: %ld entries asked, %ld shown\n", count, kMaxRows);
    // A negative count becomes an empty list.
    count = std::clamp(count, 0L, kMaxRows);
    // Taken before the rows are bound, because building the first row may be what reads the size.
    // In that case the arrow step is left to AxisOffset this time.
    const long startHeight = rowSize.v;
    const bool fewer = count <= entries;
    entries = count;
    // The entries may have changed behind the same numbers, so no row may keep its content.
    rowsStale = true;
    BindShownRows();
    if (fewer && scrollContainer)
        scrollContainer->Invalidate();
    if (startHeight != 0 && deriveArrowStep && verticalScroller)
    {
        deriveArrowStep = false;
        verticalScroller->SetAttribute(kArrowStep, startHeight);
    }
    // The scroller ranges come from the container's size, so it is set before they are
    // recalculated.
    ResizeItemsContainer();
    if (recalculateScrollers)
        RecalcScrollers();
}

std::pair<long, long> kivUiScrollHelper::ShownRange()
{
    const long height = rowSize.v;
    // Without a row height no entry can be placed, so all of them get a row.
    if (height <= 0 || !scrollContainer)
        return {0, entries};
    const long view = scrollContainer->GetHeight();
    // The offset the scrollers will settle on when the entries got fewer.
    const long top = std::clamp(-static_cast<long>(items->GetPosition().v), 0L, std::max(0L, entries * height - view));
    // The end is exclusive and rounded up, so a partly visible row counts. With rows of 20, a view
    // of 100 and a top of 250, (250 + 100 + 19) / 20 gives 18; entries 12 to 17 are in view, and
    // the margin is added on both sides.
    const long last = std::min(entries, (top + view + height - 1) / height + kMarginRows);
    // Held to at most last, so the range never gets a negative length.
    const long first = std::min(last, std::max(0L, top / height - kMarginRows));
    return {first, last};
}

// Works in three passes: rows whose entry is still shown keep their place, the gaps are filled
// from spare or new rows, and only those filled rows get new content. Scrolling by one row thus
// refills few widgets.
void kivUiScrollHelper::BindShownRows()
{
    if (!items)
        return;
    const auto [first, last] = ShownRange();
    std::vector<kivUbo*> rows(static_cast<size_t>(last - first), nullptr);
    std::vector<kivUbo*> spare;
    for (long k = 0; k < items->GetCount(); ++k)
    {
        kivUbo* row = items->GetItemIndex(k);
        const long entry = firstShown + k;
        // When the rows are stale all of them become spare, which forces every shown entry to be
        // filled again.
        if (!rowsStale && entry >= first && entry < last)
            rows[static_cast<size_t>(entry - first)] = row;
        else
            spare.push_back(row);
    }
    std::vector<bool> toFill(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i])
            continue;
        toFill[i] = true;
        if (!spare.empty())
        {
            rows[i] = spare.back();
            spare.pop_back();
        }
        else if (!(rows[i] = BuildRow()))
        {
            // Spare rows are still children of the container at this point, so they are removed
            // along with the rest.
            ShowNoEntries();
            return;
        }
    }
    // The surplus goes before the ordering, which expects the children to be exactly the rows in
    // the list.
    for (kivUbo* row : spare)
        row->Exit();
    PutInEntryOrder(rows);
    // Set before the filling, because GiveRowValue finds the row of an entry through it.
    firstShown = first;
    rowsStale = false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (!toFill[i])
            continue;
        const long entry = first + static_cast<long>(i);
        kivUbo* row = rows[i];
        // The place comes from the entry number, not from the position among the children: entry
        // 50 with rows of 20 stands at 1000.
        row->MoveToPosition(row->GetPosition().h, entry * rowSize.v);
        if (alternateBackground)
            if (kivUbo* alternate = row->FindItemNamed(kItemAlternate))
                alternate->SetValue(entry % 2);
        if (rowFiller)
            rowFiller(*row, entry);
        // A reused row still carries the value of its former entry, so it is given one even when
        // not selected.
        GiveRowValue(entry, entry == selected ? 1 : 0);
    }
}

// Child k of the items container shows entry firstShown + k.
void kivUiScrollHelper::PutInEntryOrder(const std::vector<kivUbo*>& rows)
{
    // In most cases with an unchanged order nothing needs to be taken out and added again.
    bool ordered = static_cast<long>(rows.size()) == items->GetCount();
    for (size_t i = 0; ordered && i < rows.size(); ++i)
        ordered = items->GetItemIndex(static_cast<long>(i)) == rows[i];
    if (ordered)
        return;
    for (kivUbo* row : rows)
    {
        items->ChildsRemove(row, false);
        items->ChildsAdd(row);
    }
}

// Rows that cannot be built from the layout show nothing: no half-built list stays.
void kivUiScrollHelper::ShowNoEntries()
{
    entries = 0;
    firstShown = 0;
    // Taken from the end, and the loop relies on Exit removing the row from the container.
    while (items->GetCount() > 0)
        items->GetItemIndex(items->GetCount() - 1)->Exit();
}

// A row whose layout cannot be read is taken out again: no half-built row stays.
kivUbo* kivUiScrollHelper::BuildRow()
{
    // Without sample rows in Setup the size has not been read yet; the first row asks for it.
    if (rowSize.h == 0)
        ReadRowSize();
    kivUbo* row = ChildOrNull(
        items, items->CreateAndAdd(containersKind, kItemContainer, 0, 0, rowSize.h, rowSize.v, 0, 0, nullptr, true));
    if (!row)
    {
        std::printf("Scrolling list: the items container refused a row of kind '%s'\n",
                    kivText().FromSignature(containersKind).c_text());
        return nullptr;
    }
    if (!row->SetupChildsFromFile(rowLayout.c_text()))
    {
        std::printf("Scrolling list: cannot build a row from layout '%s'\n", rowLayout.c_text());
        row->Exit();
        return nullptr;
    }
    // Only now does the row have children for the magnets to act on.
    if (rowMagnets)
        ApplyRowMagnets(row);
    return row;
}

void kivUiScrollHelper::ApplyRowMagnets(kivUbo* row)
{
    // The row takes the width of the view first, so that its children are laid out against that
    // width.
    if (scrollContainer)
        row->SetSize(scrollContainer->GetWidth(), row->GetHeight());
    // By position: a child's hooks may change the row's children.
    for (long i = 0; i < row->GetCount(); ++i)
        row->GetItemIndex(i)->ApplyMagnets();
}

long kivUiScrollHelper::GetElementsCount()
{
    // This counts entries, not built rows, which are usually fewer in a long list.
    return items ? entries : 0;
}

// The argument is an entry number, turned into a child position here; only entries within the
// shown range have a row.
kivUbo* kivUiScrollHelper::GetContItemIndex(long n)
{
    if (items)
        return items->GetItemIndex(n - firstShown);
    return owner ? owner->GetDummy() : nullptr;
}

// The way back from a row to its entry. Only a direct child of the items container counts;
// anything else, such as a widget inside a row, gives -1.
long kivUiScrollHelper::EntryOf(kivUbo* row)
{
    if (!items || !row || row->GetParent() != items)
        return -1;
    return firstShown + row->GetIndex();
}

// Entries outside the shown range are not visited; they get their content when BindShownRows gives
// them a row.
void kivUiScrollHelper::ForEachShownRow(const RowFiller& visit)
{
    if (!items)
        return;
    for (long k = 0; k < items->GetCount(); ++k)
        visit(*items->GetItemIndex(k), firstShown + k);
}

void kivUiScrollHelper::SelectElement(long index, bool refreshAll)
{
    // Writes the value of every built row, even when the selection is unchanged, where the shorter
    // way below touches only the old and the new one.
    if (refreshAll)
    {
        selected = index;
        for (long k = 0; items && k < items->GetCount(); ++k)
            GiveRowValue(firstShown + k, firstShown + k == index ? 1 : 0);
        return;
    }
    if (index == selected)
        return;
    // The value -1 stands for no selection. An entry without a row is only remembered here and
    // shown as selected once it is bound.
    if (selected != -1)
        GiveRowValue(selected, 0);
    selected = index;
    if (index != -1)
        GiveRowValue(index, 1);
}

// Only a built row carries a value: the others get theirs when they are bound.
void kivUiScrollHelper::GiveRowValue(long entry, long value)
{
    if (!items || entry < firstShown || entry >= firstShown + items->GetCount())
        return;
    kivUbo* row = items->GetItemIndex(entry - firstShown);
    // With a selector item the value goes to that named child of the row and not to the row
    // itself.
    if (selectorItem)
        row->SetItemNameValue(selectorItem, value);
    else
        row->SetValue(value);
}

void kivUiScrollHelper::DisplaySelected()
{
    if (selected < 0 || selected >= GetElementsCount() || !verticalScroller || !scrollContainer || verticalRange < 1)
        return;
    const long rowTop = selected * rowSize.v;
    const long visibleTop = -items->GetPosition().v;
    const long viewHeight = scrollContainer->GetHeight();
    long offset = 0;
    // A row below the view is brought to its bottom edge: entry 12 with rows of 20 starts at 240,
    // and in a view of 100 the offset becomes 240 + 20 - 100 = 160. A row above goes to the top
    // edge. One that starts inside the view causes no scrolling, even if its end is cut off.
    if (rowTop >= visibleTop + viewHeight)
        offset = rowTop + rowSize.v - viewHeight;
    else if (rowTop < visibleTop)
        offset = rowTop;
    else
        return;
    verticalScroller->SetValue(std::clamp(offset, 0L, verticalRange));
    // The value is read back from the scroller, so the container follows what the scroller holds.
    items->MoveToPosition(items->GetPosition().h, -verticalScroller->GetValue());
    BindShownRows();
}

void kivUiScrollHelper::ApplyMagnets()
{
    // This reaches the rows built so far; later ones get their magnets in BuildRow, and only when
    // rowMagnets is set.
    for (long k = 0; items && k < items->GetCount(); ++k)
        ApplyRowMagnets(items->GetItemIndex(k));
}

void kivUiScrollHelper::ResizeItemsContainer()
{
    if (!items)
        return;
    // Entries without a row take the place of a row below the last built one.
    long right = 0, bottom = entries * rowSize.v;
    // The built rows give the width and can extend the height. With 1000 entries of 20 the height
    // is at least 20000, however few rows exist.
    for (long k = 0; k < items->GetCount(); ++k)
    {
        const kivRect& bounds = items->GetItemIndex(k)->GetGloBounds();
        right = std::max(right, static_cast<long>(bounds.right));
        bottom = std::max(bottom, static_cast<long>(bounds.bottom));
    }
    items->SetSize(right, bottom);
}

void kivUiScrollHelper::RecalcScrollers()
{
    // An axis that turns out not to scroll keeps 0, which makes FollowScroller, the wheel and
    // DisplaySelected leave it alone.
    horizontalRange = verticalRange = 0;
    if (!items || !scrollContainer)
        return;
    const long x = AxisOffset(horizontalScroller, items->GetWidth() - scrollContainer->GetWidth(), horizontalRange);
    const long y = AxisOffset(verticalScroller, items->GetHeight() - scrollContainer->GetHeight(), verticalRange);
    items->MoveToPosition(-x, -y);
    // The new position may show other entries than those bound before the move.
    BindShownRows();
    InvalidateUncovered();
}

// Without a scroller the axis stays at 0, even when the content is smaller and centred.
long kivUiScrollHelper::AxisOffset(kivUbo* scroller, long range, long& storedRange)
{
    if (!scroller)
        return 0;
    if (range < 1)
    {
        scroller->SetActive(false);
        // The range is negative here: content of 60 in a view of 100 gives -40, an offset of -20,
        // and so a position 20 from the edge.
        return centreWhenSmaller ? range / 2 : 0;
    }
    storedRange = range;
    scroller->SetActive(true);
    scroller->SetAttribute(kMaximum, range);
    // A step of a tenth of the range serves as long as no row height has supplied one.
    if (deriveArrowStep)
        scroller->SetAttribute(kArrowStep, range / 10);
    return ScrollerOffset(scroller, range);
}

// A scroller left past the end by a shorter content would show empty space.
long kivUiScrollHelper::ScrollerOffset(kivUbo* scroller, long range)
{
    const long value = scroller->GetValue();
    const long offset = std::clamp(value, 0L, range);
    // The scroller is written to only when its value was out of range.
    if (offset != value)
        scroller->SetValue(offset);
    return offset;
}

// The strips of the view that the content leaves uncovered, each only when uncovered.
void kivUiScrollHelper::InvalidateUncovered()
{
    const kivRect& view = scrollContainer->GetLocBounds();
    const kivRect& content = items->GetGloBounds();
    // Content that covers the whole view leaves no background to redraw.
    if (content.contains(view))
        return;
    const kivRect strips[] = {
        {view.left, view.top, content.left, view.bottom},
        {view.left, view.top, view.right, content.top},
        {content.right, view.top, view.right, view.bottom},
        {view.left, content.bottom, view.right, view.bottom},
    };
    for (kivRect strip : strips)
    {
        // Where the content reaches past an edge the strip comes out with a negative width or
        // height and is skipped. Content from 20 to 80 in a view of 100 leaves the strips 0 to 20
        // and 80 to 100.
        strip.IntersectWith(view);
        if (strip.width() > 0 && strip.height() > 0)
            scrollContainer->Invalidate(strip);
    }
}
