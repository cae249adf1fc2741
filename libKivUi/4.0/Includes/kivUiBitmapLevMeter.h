#pragma once
#include "kivUiBitmapImage.h"

// A level meter ('iBlm'): reveals the part of its normal face that its shown value
// takes of 'min_' .. 'max_', growing from the left when it is wider than high, else from
// the bottom, in whole boxes of 'lmBx' pixels when that is 2 or more. A higher value
// shows at once; every 0.1 s (the object timer) the shown value falls by 'lmSp' until
// it rests at the minimum, and the timer runs only while it is above. Event-loop thread.
class kivUiBitmapLevMeter : public kivUiBitmapImage
{
public:
    unsigned long GetName() const override;
    void TimerCallback() override;
    void Destroy() override;
    void OnUpdate(const kivRect& area) override;
    // Limited to the maximum; a value not above the shown one is ignored.
    void SetValue(long value) override;
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBitmapImage::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;

    long GetShown() const { return shown; }

private:
    // The revealed share of the range, 0 .. 1; 0 for an empty range.
    float Fraction() const;
    // The revealed length of a side of the given size, in whole boxes when boxed.
    long Revealed(long length, bool boxed) const;

    long minimum = 0;
    long maximum = 100;
    long shown = 0;
    long fallStep = 10; // taken off the shown value each tick; at least 1
    long boxSize = 0;   // 2 or more: the meter moves in whole boxes of that many pixels
};
