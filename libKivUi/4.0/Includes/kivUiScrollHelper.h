#pragma once
#include "kivApplicationObject.h"
#include "kivPoint.h"
#include "kivText.h"

#include <functional>
#include <utility>
#include <vector>

class kivUbo;

// Turns a container of a panel's tree into a scrolling list of identical rows, each a
// container built from one row layout. It is no widget: the panel that owns the list
// holds it. It creates an items container ('cont') inside the scroll container, stacks
// the rows ('cont' too) in it from the top, and scrolls by moving the items container to
// minus the scrollers' values; scroller values are pixels scrolled. The selected row
// carries the value 1 (on its selector item when one is named), the others 0.
// The list shows a count of entries but builds rows only for the entries in view and a
// few around them: the items container is as high as all entries, each built row sits
// at its entry's place, and rows are reused as the list scrolls or refills. A row is
// filled by the owner's row filler each time it is bound to an entry, so the owner
// keeps what a row shows (and any state the user gives it) in its own data.
// The widgets it works on belong to the tree: it forgets each one when it is destroyed.
// Event-loop thread only.
class kivUiScrollHelper : public kivApplicationObject
{
public:
    // The widest and the tallest row a layout may declare, and the most rows a list
    // holds, so that every row's place fits the tree's 32-bit coordinates.
    static constexpr long kMaxRowSide = 16384;
    static constexpr long kMaxRows = 100000;
    // Rows built beyond each edge of the view, so that a small scroll fills no row.
    static constexpr long kMarginRows = 2;
    // Rows scrolled by one step of the mouse wheel over the list.
    static constexpr long kWheelRows = 3;

    // Fills a row with what the entry shows; called whenever the row is bound to it.
    using RowFiller = std::function<void(kivUbo& row, long entry)>;

    ~kivUiScrollHelper() override;

    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override;
    // refreshAll gives every row its value; otherwise only the old and the new selected
    // row change. Neither scrolls nor notifies.
    virtual void SelectElement(long index, bool refreshAll);

    // Set-up, in this order.
    void SetContainersType(unsigned long kind) { containersKind = kind; }
    // When the scroll container holds sample rows loaded from its 'chil' layout, that
    // layout becomes the row layout and the samples go.
    void Setup(kivUbo* owner, kivUbo* scrollContainer, kivUbo* horizontalScroller, kivUbo* verticalScroller,
               bool centre);
    // The same with names of the owner's direct children; 0 names no widget.
    void Setup(kivUbo* owner, unsigned long scrollContainerName, unsigned long horizontalScrollerName,
               unsigned long verticalScrollerName, bool centre);
    void ActivateMagnets(bool on) { rowMagnets = on; }
    void ActivateAlternateBackground(bool on) { alternateBackground = on; }
    void SetDisplaySelectorItem(unsigned long name) { selectorItem = name; }
    // Follows the scrollers' hits, the rows' hits (which select the row hit) and the
    // mouse wheel over the list, which scrolls it vertically.
    void AssociateScrollersHit();
    void SetRowFiller(RowFiller filler) { rowFiller = std::move(filler); }

    // The list shows count entries (0 .. kMaxRows), and every row in view is filled
    // afresh. When no row can be built from the row layout the list shows none, with
    // the reason on standard output.
    void CreateFor(long count);
    // The number of entries.
    long GetElementsCount();
    // The row bound to entry n, or the items container's dummy child when no row shows
    // it; a list without an items container answers the owner's dummy child (null
    // before a set-up).
    kivUbo* GetContItemIndex(long n);
    // The entry a row of this list shows, -1 for anything else.
    long EntryOf(kivUbo* row);
    // Each built row with its entry, top to bottom.
    void ForEachShownRow(const RowFiller& visit);
    long GetSelectedElement() const { return selected; }
    // Scrolls vertically until the selected row's top is in view.
    void DisplaySelected();
    // Rows take the scroll container's width and place their children by their magnets.
    void ApplyMagnets();
    // To the largest right and bottom edges of the rows; 0 x 0 without rows.
    void ResizeItemsContainer();
    // Ranges, scroller states and the items container's place from the current sizes.
    void RecalcScrollers();

    kivUbo* GetItemsContainer() const { return items; }
    const kivPoint& GetRowSize() const { return rowSize; }

private:
    void TakeRowLayoutFromSamples();
    void ReadRowSize();
    void Subscribe(kivUbo* widget, unsigned long code, unsigned long data);
    void Unsubscribe(kivUbo* widget);
    void LetGoOfWidgets();
    void Forget(kivApplicationObject* destroyed);
    // First and past-last entry that should have a row at the current scroll offset.
    std::pair<long, long> ShownRange();
    // Binds rows to the entries of the shown range, reusing rows that show an entry
    // still in range and refilling the others (all of them when the rows are stale).
    void BindShownRows();
    void PutInEntryOrder(const std::vector<kivUbo*>& rows);
    void ShowNoEntries();
    kivUbo* BuildRow();
    void ApplyRowMagnets(kivUbo* row);
    void GiveRowValue(long entry, long value);
    // The offset on one axis; range is content minus view, stored only when scrollable.
    long AxisOffset(kivUbo* scroller, long range, long& storedRange);
    // The scroller's value kept in 0 .. range (and put back on the scroller when it was not).
    long ScrollerOffset(kivUbo* scroller, long range);
    void FollowScroller(kivUbo* scroller, long range, bool horizontal);
    void ScrollByWheel(long steps);
    void InvalidateUncovered();

    kivUbo* owner = nullptr;              // not owned
    kivUbo* scrollContainer = nullptr;    // not owned
    kivUbo* items = nullptr;              // owned by the tree
    kivUbo* horizontalScroller = nullptr; // not owned
    kivUbo* verticalScroller = nullptr;   // not owned
    long horizontalRange = 0;
    long verticalRange = 0;
    bool centreWhenSmaller = false;
    long selected = -1;
    long entries = 0;
    long firstShown = 0;    // the entry of the items container's first child
    bool rowsStale = false; // the entries changed since the rows were filled
    RowFiller rowFiller;
    unsigned long containersKind = kivCode("iSco");
    kivText rowLayout;
    kivPoint rowSize;
    bool recalculateScrollers = false;
    bool rowMagnets = false;
    bool deriveArrowStep = true;
    bool alternateBackground = false;
    unsigned long selectorItem = 0;
};
