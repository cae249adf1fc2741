/*
 * Holds the starting point, starting value and sensitivity of a drag, and passes wheel movement to
 * a behaviour as a change of its value.
 */
#include "kivUiDragGesture.h"

#include "kivUiBehaviour.h"

namespace
{
constexpr unsigned long kSensitivity = kivCode("Sens");
}

bool kivUiDragGesture::SetAttribute(unsigned long code, long value)
{
    if (code != kSensitivity)
        return false;
    // The value is in percent, so 50 gives 0.5. A 0 is accepted as handled but keeps the former
    // sensitivity.
    if (value != 0)
        sensitivity = static_cast<float>(value) / 100.0f;
    return true;
}

void kivUiDragGesture::Begin(const kivPoint& point, float value)
{
    start = point;
    startValue = value;
    held = true;
}

bool kivUiDragGesture::Wheel(kivUiBehaviour* behaviour, long delta)
{
    return behaviour && behaviour->SetUserValue(behaviour->GetUserValue() + static_cast<float>(delta));
}
