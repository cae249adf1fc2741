#include "Widgets/UiFrequencyDisplay2.h"

#include "kivApplication.h"

#include <algorithm>
#include <cmath>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMinimum = kivCode("min_");
constexpr unsigned long kMaximum = kivCode("max_");
constexpr unsigned long kNumberItem = kivCode("infc");
constexpr unsigned long kStripItem = kivCode("fsli");
constexpr unsigned long kLabelFont = kivCode("AN12");
constexpr unsigned long kCentred = 1;
const kivColor kScaleColour{53, 82, 105, 255};
const kivColor kCentreColour{255, 0, 0, 255};
// Where the scale band lies above the bottom of the dial, in pixels.
constexpr int32_t kBandTop = 51;
constexpr int32_t kBandBottom = 28;
constexpr int32_t kMajorTick = 10;
constexpr int32_t kMinorTick = 5;
const kivRect kLabelBox{-40, 0, 40, 14};
}

void UiFrequencyDisplay2::OnOpen()
{
    min = 1500;
    max = 2800;
    range = max - min;
    position = 0.0f;
    target = -1;
    wheelSteps = 0;
    ComputeScale();
    const kivRect& local = GetLocBounds();
    centreX = local.left + (local.right - local.left) / 2;
    band.set(local.left, local.bottom - kBandTop, local.right, local.bottom - kBandBottom);
    firstValuePending = true;
}

// A range of no channels (one channel only) is drawn like a wide one: there is nothing
// to spread over the width.
void UiFrequencyDisplay2::ComputeScale()
{
    const long width = GetLocBounds().right;
    if (range >= width || range <= 0)
    {
        pixelsPerUnit = 1;
        tickStep = 10;
        return;
    }
    pixelsPerUnit = width / range;
    tickStep = 1;
}

void UiFrequencyDisplay2::SetAttribute(unsigned long code, long newValue)
{
    if (code != kMinimum && code != kMaximum)
    {
        kivUiContainer::SetAttribute(code, newValue);
        return;
    }
    (code == kMinimum ? min : max) = newValue;
    range = max - min;
    ComputeScale();
    Invalidate();
    kivUbo::SetAttribute(code, newValue);
}

void UiFrequencyDisplay2::SetValue(long newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    target = std::max(0L, std::min(newValue - min, range));
    if (static_cast<float>(target) == position && !firstValuePending)
        target = -1;
    else
    {
        // The glide covers the distance at one speed in 15 ticks.
        TimerStart(kTickSeconds, false, true);
        speed = (static_cast<float>(target) - position) * -2.0f / 30.0f;
    }
    firstValuePending = false;
}

long UiFrequencyDisplay2::GetValue()
{
    return value;
}

void UiFrequencyDisplay2::OnMouseDown(const kivPoint& point)
{
    wheelSteps = 0;
    target = -1;
    TimerStop();
    pressPoint = point;
    positionAtPress = position;
    lastDrag = point; // the first drag step starts at the press
    lastDragTime = Now();
    SetFocus();
}

// Dragging to the right brings lower numbers under the line.
void UiFrequencyDisplay2::OnMouseDragged(const kivPoint& point)
{
    LockUpdates(true);
    const float moved = static_cast<float>(point.h - pressPoint.h) / static_cast<float>(pixelsPerUnit);
    position = std::clamp(positionAtPress - moved, 0.0f, static_cast<float>(std::max(0L, range)));
    previousDrag = lastDrag;
    previousDragTime = lastDragTime;
    lastDrag = point;
    lastDragTime = Now();
    ShowNumber();
    TurnStrip(static_cast<unsigned long>(std::max(position * static_cast<float>(pixelsPerUnit), 0.0f)));
    Invalidate();
    LockUpdates(false);
}

void UiFrequencyDisplay2::OnMouseUp(const kivPoint& point)
{
    speed = FlickSpeed(point);
    TimerStart(kTickSeconds, false, true);
    ReleaseFocus();
}

// Units per tick the pointer moved at over its last drag step and the release, when the
// release follows the last drag closely and the pointer went at a flick's speed. The
// pixels and the time are measured over the same span, so a release just after a drag
// event does not turn a slow fine-tuning drag into a fast coast. A span of no time
// counts as a millisecond: the speed limit then applies.
float UiFrequencyDisplay2::FlickSpeed(const kivPoint& release)
{
    const float now = Now();
    if (release.equal(previousDrag) || now - lastDragTime >= kFlickWindow)
        return 0.0f;
    const float pixels = static_cast<float>(release.h - previousDrag.h);
    const float pixelsPerSecond = pixels / std::max(now - previousDragTime, 0.001f);
    if (std::fabs(pixelsPerSecond) < kFlickPixelsPerSecond)
        return 0.0f;
    const float flick = pixelsPerSecond / static_cast<float>(pixelsPerUnit) / 30.0f;
    const float limit = std::trunc(static_cast<float>(pixelsPerUnit * 10 * range) / 30.0f);
    return std::clamp(flick, -std::fabs(limit), std::fabs(limit));
}

// The first three wheel events step one channel each; from the fourth on, each steps as
// many channels as events came before it.
void UiFrequencyDisplay2::OnMouseWheel(const kivPoint&, long delta)
{
    const long multiplier = wheelSteps < 3 ? 1 : wheelSteps;
    SetValue(value + multiplier * delta);
    ++wheelSteps;
}

void UiFrequencyDisplay2::OnTimerCallback()
{
    LockUpdates(true);
    bool finished = false;
    if (target == -1 && Decelerate())
        finished = Settle();
    if (!finished)
        finished = Step();
    ShowNumber();
    if (finished)
        Finish();
    TurnStrip(static_cast<unsigned long>(std::trunc(std::max(position, 0.0f))) *
              static_cast<unsigned long>(pixelsPerUnit));
    Invalidate();
    LockUpdates(false);
}

bool UiFrequencyDisplay2::Decelerate()
{
    const float before = speed;
    if (before > 0.0f)
        speed = std::max(0.0f, speed - kFriction);
    else if (before < 0.0f)
        speed = std::min(0.0f, speed + kFriction);
    return before == 0.0f || speed == 0.0f;
}

bool UiFrequencyDisplay2::Settle()
{
    const float nearest = std::clamp(std::round(position), 0.0f, static_cast<float>(std::max(0L, range)));
    if (std::fabs(std::trunc(nearest - position)) <= 0.1f)
    {
        position = nearest;
        return true;
    }
    speed = position > nearest ? kFriction : -kFriction;
    return false;
}

// A glide ends on its target (a glide with no speed left is there already); any
// movement ends at either end of the scale.
bool UiFrequencyDisplay2::Step()
{
    float next = position - speed;
    bool finished = false;
    if (target != -1)
    {
        const float goal = static_cast<float>(target);
        if ((speed < 0.0f && next > goal) || (speed >= 0.0f && next < goal) || speed == 0.0f)
        {
            next = goal;
            finished = true;
        }
    }
    if (next < 0.0f || next > static_cast<float>(range))
    {
        next = std::clamp(next, 0.0f, static_cast<float>(std::max(0L, range)));
        finished = true;
    }
    position = next;
    return finished;
}

// The timer stops before the hit: the parent may start a new glide from it.
void UiFrequencyDisplay2::Finish()
{
    TimerStop();
    if (target == -1)
    {
        value = static_cast<long>(static_cast<float>(min) + position);
        OnHit();
        return;
    }
    if (wheelSteps == 0)
        return;
    wheelSteps = 0;
    OnHit();
}

void UiFrequencyDisplay2::ShowNumber()
{
    if (kivUbo* parent = GetParent())
    {
        const long number = static_cast<long>(static_cast<float>(min) + position);
        parent->SetItemNameTextFormat(kNumberItem, "%02ld.%02ld", number / 100, number % 100);
    }
}

// The strip's frames turn backwards as the numbers grow.
void UiFrequencyDisplay2::TurnStrip(unsigned long pixel)
{
    if (kivUbo* parent = GetParent())
        parent->SetItemNameValue(kStripItem, static_cast<long>(kStripFrames - 1 - pixel % kStripFrames));
}

float UiFrequencyDisplay2::Now()
{
    kivApplication* app = GetApplication();
    return app ? app->GetFloatTime() : 0.0f;
}

void UiFrequencyDisplay2::OnUpdate(const kivRect& area)
{
    for (long i = 0; i <= range; i += tickStep)
    {
        const long channel = min + i;
        const auto x = static_cast<long>(static_cast<float>(centreX) +
                                         (static_cast<float>(i) - position) * static_cast<float>(pixelsPerUnit));
        if (channel % (10 * tickStep) != 0)
        {
            DrawLine(x, band.bottom - kMinorTick, x, band.bottom, area, kScaleColour, 1);
            continue;
        }
        DrawLine(x, band.bottom - kMajorTick, x, band.bottom, area, kScaleColour, 1);
        kivRect label(kLabelBox);
        label.offset(static_cast<int32_t>(x), band.top);
        kivText number;
        number.SetStdFormat("%02ld.%02ld", channel / 100, channel % 100);
        DrawTextBox(kLabelFont, kCentred, label, area, number, kScaleColour);
    }
    DrawLine(centreX, band.top, centreX, band.bottom, area, kCentreColour, 1);
    kivUiContainer::OnUpdate(area);
}
}
