#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// The tuning dial of the main panel: a horizontal scale of channel numbers that slides
// under a fixed red centre line. Dragging moves it (with inertia after a quick flick),
// the wheel steps it (faster the longer it turns), and SetValue makes it glide to a
// channel. Positions are in channel units from 'min_' (0 .. range). While it moves it
// writes the number under the line into its parent's 'infc' and turns the parent's film
// strip 'fsli'. It reports a hit (the parent then tunes to GetValue) when a free
// movement comes to rest, or when a glide that the wheel started ends.
// Event-loop thread only.
class UiFrequencyDisplay2 : public kivUiContainer
{
public:
    static constexpr double kTickSeconds = 1.0 / 30;
    static constexpr float kFriction = 0.05f;   // units per tick, per tick
    static constexpr float kFlickWindow = 0.2f; // seconds after the last drag for inertia
    // Slower than this the pointer is fine-tuning: the scale stays where it was let go.
    static constexpr float kFlickPixelsPerSecond = 300.0f;
    static constexpr long kStripFrames = 14;

    void OnTimerCallback() override;
    void OnUpdate(const kivRect& area) override;
    void OnOpen() override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseWheel(const kivPoint& point, long delta) override;
    // Shows the channel: the scale glides to it; no hit.
    void SetValue(long value) override;
    long GetValue() override;
    void SetAttribute(unsigned long code, long value) override;
    using kivUiContainer::SetAttribute;

    float GetPosition() const { return position; }
    float GetSpeed() const { return speed; }
    long GetTarget() const { return target; }
    long GetPixelsPerUnit() const { return pixelsPerUnit; }
    long GetTickStep() const { return tickStep; }

private:
    void ComputeScale();
    // One tick of free movement's friction; true when the scale is to settle now.
    bool Decelerate();
    // Snaps onto the nearest channel (true), or sets a creeping speed toward it.
    bool Settle();
    // Moves by the speed; true when the movement is over.
    bool Step();
    void Finish();
    float FlickSpeed(const kivPoint& release);
    void ShowNumber();
    void TurnStrip(unsigned long pixel);
    float Now();

    long value = 0;
    long target = -1;
    float position = 0.0f;
    long pixelsPerUnit = 1;
    long tickStep = 10;
    long min = 1500;
    long max = 2800;
    long range = 1300;
    long centreX = 0;
    kivRect band;
    float speed = 0.0f;
    kivPoint pressPoint;
    float positionAtPress = 0.0f;
    kivPoint previousDrag;
    float previousDragTime = 0.0f;
    kivPoint lastDrag;
    float lastDragTime = 0.0f;
    long wheelSteps = 0;
    bool firstValuePending = false;
};
}
