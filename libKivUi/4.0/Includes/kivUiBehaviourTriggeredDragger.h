#pragma once
#include "kivUiBehaviourSmoothDragger.h"

#include <vector>

// A smooth dragger that snaps the user value to a list of frames, each with its own
// display position: the user value is the frame index (0 .. frames - 1), and the drawn
// position glides to the chosen frame's position. The user range, limits and display
// range play no part in choosing a frame. Event-loop thread only.
class kivUiBehaviourTriggeredDragger : public kivUiBehaviourSmoothDragger
{
public:
    kivUiBehaviourTriggeredDragger();

    // The frame index.
    float GetUserValue() override;
    // The nearest frame (halves away from zero), within the list; false when the frame
    // index stays, or when there are no frames.
    bool SetUserValue(float value) override;
    // 'FrP0' ... 'FrP9': SetPositionFrame(0 ... 9, value); then the smooth dragger's.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBehaviourSmoothDragger::SetAttribute;

    // Index 0 starts a new list; a position of 0 at a later index ends the list there;
    // otherwise the list grows (with zero positions) to hold the entry. The user range
    // becomes 0 .. frames - 1. A negative index is ignored.
    virtual void SetPositionFrame(long index, long position);

    const std::vector<int32_t>& GetFramePositions() const { return framePositions; }

private:
    int32_t frameIndex = 0;
    std::vector<int32_t> framePositions;
};
