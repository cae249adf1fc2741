#include "Widgets/vokePresetButton.h"

void vokePresetButton::OnMouseDown(const kivPoint& point)
{
    kivUbo::OnMouseDown(point);
    TimerStart(kStoreSeconds, true, true);
    lastPoint = point;
    fired = false;
}

void vokePresetButton::OnMouseDragged(const kivPoint& point)
{
    kivUbo::OnMouseDragged(point);
    lastPoint = point;
}

void vokePresetButton::OnTimerCallback()
{
    if (PointerInside())
        Report(kStoreOffset);
}

// The press is over: a store can no longer come (a release outside after a drag inside
// would otherwise store two seconds later). The base ends the press in every case, so
// the button behaviour redraws and lets go.
void vokePresetButton::OnMouseUp(const kivPoint& point)
{
    TimerStop();
    if (GetLocBounds().contains(point))
        Report(kRecallOffset);
    kivUbo::OnMouseUp(point);
}

bool vokePresetButton::PointerInside()
{
    return GetLocBounds().contains(lastPoint);
}

void vokePresetButton::Report(unsigned long offset)
{
    if (fired)
        return;
    fired = true;
    kivUbo* group = GetParent();
    kivUbo* panel = group ? group->GetParent() : nullptr;
    if (panel)
        panel->OnHitName(group->GetSignature() + offset);
}
