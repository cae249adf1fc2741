/*
 * Keeps one lit flag that chooses the face; with auto-off only the timer clears it, and
 * SetActive(false) is ignored.
 */
#include "Widgets/UiStatusBlinker.h"

void UiStatusBlinker::SetActive(bool on)
{
    if (!autoOff)
    {
        Light(on);
        return;
    }
    if (!on)
        return;
    Light(true);
    // The second starts over: a report 0.8 seconds after another keeps the lamp lit until 1.8
    // seconds.
    TimerStop();
    TimerStart(kAutoOffSeconds, true, true);
}

void UiStatusBlinker::OnTimerCallback()
{
    lit = false;
    Invalidate();
}

void UiStatusBlinker::Light(bool on)
{
    if (lit == on)
        return;
    lit = on;
    Invalidate();
}

// The face's top-left part of the lamp's size, unscaled.
void UiStatusBlinker::OnUpdate(const kivRect& area)
{
    if (kivBitmap* face = GetFace(lit ? kPressedOff : kReleasedOff))
        DrawBitmap(face, GetLocBounds(), GetLocBounds(), area);
}

bool UiStatusBlinker::CanClick()
{
    return false;
}
