/*
 * Shows a level that jumps up at once and falls back in steps. SetValue can only raise the shown
 * level and starts a timer when the meter leaves its minimum; TimerCallback lowers the level and
 * stops the timer at the bottom. OnUpdate turns the level into a share of the image and draws that
 * part, from the left in a wide meter and from the bottom in a tall one.
 */
#include "kivUiBitmapLevMeter.h"

#include "kivBitmap.h"

#include <algorithm>

namespace
{
constexpr unsigned long kMinimum = kivCode("min_");
constexpr unsigned long kMaximum = kivCode("max_");
constexpr unsigned long kFallStep = kivCode("lmSp");
constexpr unsigned long kBoxSize = kivCode("lmBx");
constexpr double kFallPeriod = 0.1; // seconds
}

unsigned long kivUiBitmapLevMeter::GetName() const
{
    return kivCode("iBlm");
}

void kivUiBitmapLevMeter::SetValue(long value)
{
    // Values above the maximum are cut to it.
    value = std::min(value, maximum);
    // A lower value is ignored, because the fall belongs to the timer.
    if (value <= shown)
        return;
    // Only a meter at rest needs the timer started; during a fall it is already running.
    if (shown <= minimum)
        TimerStart(kFallPeriod, false, true);
    shown = value;
    Invalidate();
}

void kivUiBitmapLevMeter::TimerCallback()
{
    if (shown <= minimum)
        return;
    shown -= fallStep;
    // With minimum 0 and step 30, a level of 100 goes 70, 40, 10 and then 0, since -20 is raised
    // to the minimum, and the timer stops.
    if (shown <= minimum)
    {
        shown = minimum;
        TimerStop();
    }
    Invalidate();
}

void kivUiBitmapLevMeter::Destroy()
{
    // The timer has to stop before the object goes, or it could call back into a destroyed meter.
    TimerStop();
    kivUbo::Destroy();
}

float kivUiBitmapLevMeter::Fraction() const
{
    // An empty or reversed range would otherwise divide by zero or a negative number.
    if (maximum <= minimum)
        return 0.0f;
    const float share = static_cast<float>(shown - minimum) / static_cast<float>(maximum - minimum);
    return std::clamp(share, 0.0f, 1.0f);
}

// The box size counts in source pixels for both rectangles; the extra pixel of a boxed
// meter is kept within the side.
long kivUiBitmapLevMeter::Revealed(long length, bool boxed) const
{
    // At half level a length of 90 gives 45. With boxes of 10 that drops to 40, and the extra
    // pixel makes 41. At full level 91 is held to 90.
    long revealed = static_cast<long>(static_cast<float>(length) * Fraction());
    if (!boxed)
        return revealed;
    revealed -= revealed % boxSize;
    return std::min(revealed + 1, length);
}

void kivUiBitmapLevMeter::OnUpdate(const kivRect& area)
{
    kivBitmap* image = GetFace(kReleasedOff);
    if (!image)
        return;
    // Sizes below 2 mean a continuous bar, which also keeps a zero out of the remainder in
    // Revealed.
    const bool boxed = boxSize >= 2;
    kivRect source(image->GetRect());
    kivRect destination(GetLocBounds());
    if (destination.width() >= destination.height())
    {
        const long sourceWidth = Revealed(source.width(), boxed);
        source.right = source.left + static_cast<int32_t>(sourceWidth);
        // A boxed meter uses the source's pixel count here too, so its boxes keep their size. A
        // continuous one takes the same share of its own length and may be scaled.
        destination.right =
            destination.left + static_cast<int32_t>(boxed ? std::min<long>(sourceWidth, destination.width())
                                                          : Revealed(destination.width(), false));
    }
    else
    {
        const long sourceHeight = Revealed(source.height(), boxed);
        source.top = source.bottom - static_cast<int32_t>(sourceHeight);
        destination.top =
            destination.bottom - static_cast<int32_t>(boxed ? std::min<long>(sourceHeight, destination.height())
                                                            : Revealed(destination.height(), false));
    }
    // At the minimum a continuous meter reveals nothing, and the draw is skipped.
    if (source.width() > 0 && source.height() > 0 && destination.width() > 0 && destination.height() > 0)
        DrawBitmap(image, source, destination, area);
}

void kivUiBitmapLevMeter::SetAttribute(unsigned long code, long value)
{
    switch (code)
    {
    case kMinimum:
        minimum = value;
        break;
    case kMaximum:
        maximum = value;
        break;
    case kFallStep:
        // A step below 1 would keep the meter up, and its timer running, for ever.
        fallStep = std::max(value, 1L);
        break;
    case kBoxSize:
        boxSize = value;
        break;
    default:
        kivUbo::SetAttribute(code, value);
    }
}

bool kivUiBitmapLevMeter::GetAttribute(unsigned long code, kivText& out)
{
    switch (code)
    {
    case kMinimum:
        out.Set(minimum);
        return true;
    case kMaximum:
        out.Set(maximum);
        return true;
    case kFallStep:
        out.Set(fallStep);
        return true;
    case kBoxSize:
        out.Set(boxSize);
        return true;
    default:
        return kivUiBitmapImage::GetAttribute(code, out);
    }
}

void kivUiBitmapLevMeter::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,irOf,min_,max_,lmBx,lmSp");
}
