#pragma once
#include "kivUiBitmapImage.h"

// A film ('iBfi'): its normal face holds frames of equal height stacked from top to
// bottom ('frms' of them, at least 1), and it shows the frame its value names, taken
// modulo the frame count. Event-loop thread only.
class kivUiBitmapFilmImage : public kivUiBitmapImage
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    // The frame: the value modulo the count, always in 0 .. count - 1.
    void SetValue(long value) override;
    long GetValue() override;
    // 'frms' stores the count (at least 1) and gives a behaviour the display range
    // 0 .. count - 1.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBitmapImage::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;

    long GetFrameCount() const { return frameCount; }

protected:
    // The image the frames are cut from: the normal face here.
    virtual kivBitmap* GetFilm();

private:
    long frame = 0;
    long frameCount = 1;
};
