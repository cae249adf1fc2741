#include "kivUiBehaviourSmoothDragger.h"

#include <cmath>

namespace
{
constexpr unsigned long kSpeed = kivCode("Smoo");
}

// The step is the distance covered since the leg began. Its size ignores the signs of
// the display range and the speed: a reversed range (or a negative speed) still moves
// towards the target instead of away from it for ever.
void kivUiBehaviourSmoothDragger::OnTimerUiCallback(float elapsed, int)
{
    if (shown == target || speed == 0.0f)
    {
        Arrive();
        return;
    }
    const double span = static_cast<double>(GetDisplayMax()) - GetDisplayMin();
    const double step = std::fabs(span * speed) * elapsed;
    const bool rising = shown < target;
    const double position = std::trunc(rising ? legStart + step : legStart - step);
    const bool arrived = rising ? position >= target : position <= target;
    if (arrived)
    {
        Arrive();
        return;
    }
    Show(static_cast<int32_t>(position));
}

float kivUiBehaviourSmoothDragger::GetDisplayValue()
{
    return static_cast<float>(shown);
}

void kivUiBehaviourSmoothDragger::SetAttribute(unsigned long code, long value)
{
    if (code == kSpeed)
        speed = static_cast<float>(value / 100.0);
    kivUiBehaviourDragger::SetAttribute(code, value);
}

void kivUiBehaviourSmoothDragger::DisplayChanged()
{
    const int32_t display = GetStoredDisplayValue();
    if (target == display)
        return;
    if (speed == 0.0f)
    {
        target = display;
        Arrive();
        return;
    }
    if (!animating)
    {
        target = display;
        StartLeg();
        return;
    }
    // Same side of the drawn position as before: the running leg just ends elsewhere.
    const bool wasFalling = target <= shown;
    target = display;
    if (wasFalling == (display < shown))
        return;
    legStart = static_cast<float>(shown);
    TimerUiRestart();
}

void kivUiBehaviourSmoothDragger::StartLeg()
{
    legStart = static_cast<float>(shown);
    animating = true;
    if (!TimerUiStart(0.0f, false))
        Arrive();
}

void kivUiBehaviourSmoothDragger::Arrive()
{
    if (animating)
        TimerUiStop();
    animating = false;
    Show(target);
}

void kivUiBehaviourSmoothDragger::Show(int32_t position)
{
    if (position == shown)
        return;
    shown = position;
    OwnerStateChanged();
}
