#pragma once
#include "kivUiBitmapFilmImage.h"
#include "kivUiDragGesture.h"

// A rotary knob ('iBrt'): a film of frames showing the frame of its smooth dragger's
// display value, turned by dragging vertically (upwards raises the user value by the
// travel times 'Sens') or with the wheel. Its value is the dragger's user value. While
// disabled it shows the 'disb' image, or nothing, and takes no mouse. Event-loop thread.
class kivUiBitmapRotary : public kivUiBitmapFilmImage
{
public:
    unsigned long GetName() const override;
    // The enabled flag and a redraw; the tree's active state is left as it is.
    void SetActive(bool active) override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseWheel(const kivPoint& point, long delta) override;
    // The frame follows the dragger's display value.
    void OnStateChanged() override;
    void SetValue(long value) override;
    long GetValue() override;
    bool CanClick() override;
    // 'disb' names the disabled image.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    // 'Sens', then the film's.
    void SetAttribute(unsigned long code, long value) override;
    kivUiBehaviour* NewBehaviour() override;

    // The pointer's travel since the press, upwards positive.
    virtual float GetUserDelta(const kivPoint& point);

protected:
    kivBitmap* GetFilm() override;

private:
    void DragTo(const kivPoint& point);

    kivUiDragGesture gesture;
    kivBitmap* disabledImage = nullptr; // borrowed from the cache
};
