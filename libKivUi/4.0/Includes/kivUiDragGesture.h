#pragma once
#include "kivPoint.h"

class kivUiBehaviour;

// What a value widget keeps of a vertical or horizontal drag: where the press was, the
// value then, and the sensitivity ('Sens', in hundredths: 250 is 2.5) that scales the
// pointer's travel in pixels into value. Event-loop thread only.
class kivUiDragGesture
{
public:
    // True when the code is 'Sens'; a value of 0 keeps the sensitivity.
    bool SetAttribute(unsigned long code, long value);

    // A press on the widget: the drag runs until End.
    void Begin(const kivPoint& point, float value);
    void End() { held = false; }
    bool IsHeld() const { return held; }
    const kivPoint& GetStart() const { return start; }
    // The value at the press plus the travel times the sensitivity.
    float ValueAfter(float travel) const { return startValue + travel * sensitivity; }

    // The wheel adds its delta to the behaviour's user value; true when it changed.
    static bool Wheel(kivUiBehaviour* behaviour, long delta);

private:
    kivPoint start;
    float startValue = 0.0f;
    float sensitivity = 1.0f;
    bool held = false;
};
