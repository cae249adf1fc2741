#pragma once
#include "kivUiBitmapImage.h"
#include "kivUiDragGesture.h"

// A bitmap scroll bar ('iBsc'): a thumb image ('irOf', 'ipOf' while held) moved along
// the bar by its smooth dragger's display value, in pixels: 0 puts the thumb at the
// bottom (vertical bar, taller than wide) or at the left (horizontal). A press on the
// thumb drags it one pixel per pixel at 'Sens' 100; the wheel steps the user value,
// which is the bar's value. Event-loop thread only.
class kivUiBitmapScroll : public kivUiBitmapImage
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    void OnBoundsChanged() override;
    // A new size changes the thumb's travel too: the tree calls OnBoundsChanged only for
    // windows.
    void SetBounds(const kivRect& newBounds) override;
    using kivUiBitmapImage::SetBounds;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    // Ignored unless the point lies in the thumb as last drawn.
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseWheel(const kivPoint& point, long delta) override;
    void SetValue(long value) override;
    long GetValue() override;
    // 'Sens', then the tree's.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBitmapImage::SetAttribute;
    kivUiBehaviour* NewBehaviour() override;
    // A new normal face changes the thumb's travel.
    void OnSetFaceBitmap(short index) override;

    // The dragger's display range becomes 0 .. the length of the bar the thumb travels.
    virtual void RecalcDisplayRange();
    // The pointer's travel since the press along the bar: upwards or rightwards positive.
    virtual float GetUserDelta(const kivPoint& point);

    const kivRect& GetThumb() const { return thumb; }

private:
    kivUiDragGesture gesture;
    kivRect thumb; // local; where the thumb was last drawn
    bool pressed = false;
    bool vertical = true;
};
