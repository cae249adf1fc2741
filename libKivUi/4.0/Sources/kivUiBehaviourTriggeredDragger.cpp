/*
 * Turns a stepped value into a jump between fixed display positions. The user value is a frame
 * number, and framePositions holds the display position for each number. SetAttribute fills that
 * list and sets the user range from its length. SetUserValue then picks the nearest frame and
 * stores its position as the display value.
 */
#include "kivUiBehaviourTriggeredDragger.h"

#include <algorithm>
#include <cmath>

namespace
{
// The index is the code minus this one, so the ten codes must be consecutive: FrP3 gives 3.
constexpr unsigned long kFirstFrame = kivCode("FrP0");
constexpr unsigned long kLastFrame = kivCode("FrP9");
constexpr float kTriggeredSpeed = 2.0f;
}

kivUiBehaviourTriggeredDragger::kivUiBehaviourTriggeredDragger()
{
    SetSpeed(kTriggeredSpeed);
}

float kivUiBehaviourTriggeredDragger::GetUserValue()
{
    return static_cast<float>(frameIndex);
}

// When the frame stays but its position was changed since it was chosen (or it was
// never chosen: the first frame at start), the display still moves to the position.
bool kivUiBehaviourTriggeredDragger::SetUserValue(float value)
{
    if (framePositions.empty())
        return false;
    // With four frames, 1.6 rounds to frame 2, 7.0 is held at 3 and -1.0 gives 0.
    const double last = static_cast<double>(framePositions.size() - 1);
    const double within = value > 0.0f ? std::min<double>(value, last) : 0.0; // NaN: the first
    const int32_t frame = static_cast<int32_t>(std::lround(within));
    const bool changed = frame != frameIndex;
    const int32_t position = framePositions[static_cast<size_t>(frame)];
    if (!changed && position == GetStoredDisplayValue())
        return false;
    frameIndex = frame;
    SetStoredDisplayValue(position);
    DisplayChanged();
    return changed;
}

void kivUiBehaviourTriggeredDragger::SetAttribute(unsigned long code, long value)
{
    if (code >= kFirstFrame && code <= kLastFrame)
        SetPositionFrame(static_cast<long>(code - kFirstFrame), value);
    kivUiBehaviourSmoothDragger::SetAttribute(code, value);
}

void kivUiBehaviourTriggeredDragger::SetPositionFrame(long index, long position)
{
    if (index < 0)
        return;
    const size_t entry = static_cast<size_t>(index);
    // Position 0 starts a new list, so it has to be set before the others.
    if (index == 0)
        framePositions.clear();
    // A zero after the first entry ends the list: a zero at index 3 cuts five entries to three.
    if (index > 0 && position == 0)
    {
        if (framePositions.size() > entry)
            framePositions.resize(entry);
    }
    else
    {
        // Entries skipped on the way to a higher index are filled with 0.
        if (framePositions.size() <= entry)
            framePositions.resize(entry + 1, 0);
        framePositions[entry] = static_cast<int32_t>(std::clamp<long>(position, INT32_MIN, INT32_MAX));
    }
    SetUserMin(0.0f);
    SetUserMax(static_cast<float>(framePositions.size()) - 1.0f);
}
