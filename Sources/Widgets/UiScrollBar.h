#pragma once
#include "kivUiBitmapImage.h"

namespace VokeriApplication
{
// The vertical scroll bar of the list panes: the 'irOf' image is the thumb, dragged or
// moved by the wheel over the bar's height (the track belongs to the pane's
// background). The thumb's pixel position maps onto a value between 'min_' and 'max_';
// a move that changes the value reports a hit. Event-loop thread only.
class UiScrollBar : public kivUiBitmapImage
{
public:
    // Stores the flag and redraws; an inactive bar draws nothing and ignores the mouse.
    void SetActive(bool active) override;
    void OnUpdate(const kivRect& area) override;
    void OnOpen() override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;
    // One pixel per wheel unit; a positive delta moves the thumb up.
    void OnMouseWheel(const kivPoint& point, long delta) override;
    // Clamped to the range; moves the thumb without reporting a hit.
    void SetValue(long value) override;
    long GetValue() override;
    bool CanClick() override;
    // 'min_' and 'max_' set the range; the value and thumb stay where they are.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBitmapImage::SetAttribute;

    long GetTravel() const { return travel; }
    long GetThumbPosition() const { return thumb; }

private:
    bool CanMove() const { return active && travel != 0; }
    // Pixels the thumb can move; 0 without a range or when the thumb fills the bar.
    void ComputeTravel();
    void MoveThumb(long pixel);

    long value = 0;
    long min = 0;
    long max = 100;
    long travel = 0;
    long thumb = 0;
    long pressY = 0;
    long thumbAtPress = 0;
    bool active = true;
};
}
