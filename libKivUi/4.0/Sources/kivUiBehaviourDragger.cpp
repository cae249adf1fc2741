#include "kivUiBehaviourDragger.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned long kLowerLimit = kivCode("lMin");
constexpr unsigned long kUpperLimit = kivCode("lMax");

// Layout values outside 32 bits are cut to the nearest end.
int32_t ToDisplay(long value)
{
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}
}

float kivUiBehaviourDragger::GetDisplayValue()
{
    return static_cast<float>(displayValue);
}

// An empty display range maps every display value to the user minimum.
bool kivUiBehaviourDragger::SetDisplayValue(float value)
{
    const double displaySpan = static_cast<double>(displayMax) - displayMin;
    float user = userMin;
    if (displaySpan != 0.0)
        user =
            static_cast<float>(userMin + (value - displayMin) * (static_cast<double>(userMax) - userMin) / displaySpan);
    return SetUserValue(user);
}

void kivUiBehaviourDragger::SetDisplayMin(long value)
{
    displayMin = ToDisplay(value);
}

void kivUiBehaviourDragger::SetDisplayMax(long value)
{
    displayMax = ToDisplay(value);
}

float kivUiBehaviourDragger::GetUserValue()
{
    return userValue;
}

bool kivUiBehaviourDragger::SetUserValue(float value)
{
    const float clamped = ClampToUserRange(value);
    if (clamped == userValue)
        return false;
    userValue = clamped;
    const int32_t display = DisplayFromUser(clamped);
    if (display == displayValue)
        return true;
    displayValue = display;
    DisplayChanged();
    return true;
}

void kivUiBehaviourDragger::SetUserMin(float value)
{
    userMin = value;
}

void kivUiBehaviourDragger::SetUserMax(float value)
{
    userMax = value;
}

void kivUiBehaviourDragger::SetAttribute(unsigned long code, long value)
{
    const float hundredths = static_cast<float>(value / 100.0);
    if (code == kLowerLimit)
    {
        lowerLimitSet = true;
        lowerLimit = hundredths;
    }
    else if (code == kUpperLimit)
    {
        upperLimitSet = true;
        upperLimit = hundredths;
    }
    kivUiBehaviour::SetAttribute(code, value);
}

void kivUiBehaviourDragger::DisplayChanged()
{
    OwnerStateChanged();
}

// The limits narrow the user range further. Written so that a NaN ends as a bound.
float kivUiBehaviourDragger::ClampToUserRange(float value) const
{
    float clamped = std::max(userMin, std::min(userMax, value));
    if (lowerLimitSet)
        clamped = std::max(lowerLimit, clamped);
    if (upperLimitSet)
        clamped = std::min(upperLimit, clamped);
    return clamped;
}

// Truncated toward zero, then kept within the display range (either way round); an
// empty or unbounded user range gives the display minimum.
int32_t kivUiBehaviourDragger::DisplayFromUser(float value) const
{
    const double userSpan = static_cast<double>(userMax) - userMin;
    const double span = static_cast<double>(displayMax) - displayMin;
    const double offset = std::trunc(span * (value - userMin) / userSpan);
    if (userSpan == 0.0 || !std::isfinite(offset))
        return displayMin;
    const double low = std::min(displayMin, displayMax);
    const double high = std::max(displayMin, displayMax);
    return static_cast<int32_t>(std::clamp(displayMin + offset, low, high));
}
