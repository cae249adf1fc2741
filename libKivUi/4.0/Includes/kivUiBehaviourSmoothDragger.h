#pragma once
#include "kivUiBehaviourDragger.h"

// A dragger whose drawn position glides to each new display value on the shared UI
// tick, at 'speed' display ranges per second (the whole range in 1/speed seconds),
// never overshooting. Speed 0 (or no UI tick to be had) jumps at once. A new value on
// the far side of the drawn position starts a new leg from there. Event-loop thread.
class kivUiBehaviourSmoothDragger : public kivUiBehaviourDragger
{
public:
    void OnTimerUiCallback(float elapsed, int count) override;
    using kivUiBehaviourDragger::OnTimerUiCallback;
    // The position being drawn, not the value it goes to.
    float GetDisplayValue() override;
    // 'Smoo': the speed in hundredths of a display range per second; then the dragger's.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBehaviourDragger::SetAttribute;
    void DisplayChanged() override;

    bool IsAnimating() const { return animating; }

protected:
    void SetSpeed(float rangesPerSecond) { speed = rangesPerSecond; }

private:
    void StartLeg();
    // The drawn position lands on the target and the animation ends.
    void Arrive();
    void Show(int32_t position);

    bool animating = false;
    float legStart = 0.0f; // the drawn position when the running leg began
    int32_t shown = 0;
    int32_t target = 0;
    float speed = 1.0f; // display ranges per second
};
