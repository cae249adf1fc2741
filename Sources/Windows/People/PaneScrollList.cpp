/*
 * Wires a pane's scroll helper to its items, and lays the list out again once the pane's magnets
 * have moved.
 */
#include "Windows/People/PaneScrollList.h"

#include "kivUbo.h"
#include "kivUiScrollHelper.h"

namespace VokeriApplication
{
void PaneScrollList::Setup(kivUiScrollHelper& list, kivUbo& pane)
{
    list.SetContainersType(kivCode("iCon"));
    list.Setup(&pane, kivCode("list"), 0, kivCode("scro"), false);
    list.ActivateMagnets(true);
    list.AssociateScrollersHit();
    list.SetDisplaySelectorItem(kivCode("sele"));
}

void PaneScrollList::Follow(kivUiScrollHelper& list, kivUbo& pane)
{
    // The lock spans all the steps, so one Invalidate covers them together.
    pane.LockUpdates(true);
    list.ApplyMagnets();
    list.ResizeItemsContainer();
    list.RecalcScrollers();
    list.DisplaySelected();
    pane.Invalidate();
    pane.LockUpdates(false);
}
}
