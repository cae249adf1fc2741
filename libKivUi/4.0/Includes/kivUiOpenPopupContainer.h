#pragma once
#include "kivUiContainer.h"

class kivUiBitmapSubPopup;
class kivUiOpenPopupItemsContainer;

// The sizes of an open list of n items of height h on a drawable of the given height.
struct kivUiOpenPopupMeasure
{
    long visibleHeight = 0; // of the item column
    long scrollRange = 0;   // 0: everything shows, no arrows
    long listHeight = 0;    // borders included
};

// The open list of a bitmap popup, placed over the topmost drawable: a top border, an
// up arrow ('scUp'), the item column ('itli'), a down arrow ('scDn') and a bottom border
// ('bord'), the arrows only when the items do not all fit. Resting on an arrow scrolls
// the column, faster the longer the mouse stays. Event-loop thread only.
class kivUiOpenPopupContainer : public kivUiContainer
{
public:
    static kivUiOpenPopupMeasure Measure(long count, long itemHeight, long borders, long surfaceHeight);

    void Exit() override;
    // The borders, arrows and column, stacked from the top.
    void Create() override;
    // The arrow under the mouse starts or stops the scrolling; the move goes on to the
    // child under the mouse. Drags do the same.
    void OnUnfocusedMouseMoved(const kivPoint& point) override;
    void OnUnfocusedMouseDragged(const kivPoint& point) override;
    // 'uBOL' makes the item column.
    kivUbo* NewSubItemNamed(unsigned long kind, unsigned long name) override;
    // One scrolling step, every 0.05 s while on an arrow.
    void OnTimerCallback() override;

    void Setup(kivUiBitmapSubPopup* opener, const kivUiOpenPopupMeasure& measure);
    kivUiBitmapSubPopup* GetOpener() const { return opener; }
    kivUiOpenPopupItemsContainer* GetColumn();
    long GetScroll() const { return scroll; }
    long GetScrollRange() const { return scrollRange; }
    long GetVisibleHeight() const { return visibleHeight; }

private:
    kivUbo* AddFace(unsigned long name, long top, long height, kivBitmap* normal, kivBitmap* pressed);
    void ShowFace(unsigned long arrow, unsigned long face);
    void StepDown(long step);
    void StepUp(long step);

    kivUiBitmapSubPopup* opener = nullptr; // closes this list before it goes
    unsigned long arrow = 0;               // 'scUp', 'scDn' or 0
    long scroll = 0;                       // pixels
    long ticks = 0;
    long scrollRange = 0; // pixels
    long visibleHeight = 0;
};
