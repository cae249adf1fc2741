/*
 * Draws the two live spectra while the window is open. Opening fetches the hardware pointer
 * through the main panel, switches the analysis on and starts the timer; a tick only invalidates,
 * and the repaint reads the analysers and draws. Closing stops the timer, switches the analysis
 * off and clears the pointer, which ticks and repaints test before use.
 */
#include "Windows/Media/SpectrumWindow.h"

#include "Audio/AudioHardware.h"
#include "Windows/Media/MediaWindowSupport.h"
#include "Application/UiWindowPosition.h"
#include "Windows/MainPane.h"
#include "Windows/WindowTexts.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
constexpr const char* kPositionKey = "ui.windowposition.spectrum";
constexpr long kMargin = 20;
constexpr long kFirstBandLeft = 11;
constexpr float kInputShare = 0.95f;
}

void SpectrumWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("RszY"), 0L);
    SetAttribute(kivCode("RszX"), 0L);
    SetAttribute(kivCode("noBk"), 1L);
    kivWindow::OnCreatePrepare();
}

// The layout's progress bar only marks the drawing's place.
kivObject* SpectrumWindow::OnNewObject(unsigned long family, unsigned long kind, unsigned long param)
{
    if (family == kivCode("GrUi") && kind == kivCode("iSpb"))
        return new kivUbo;
    return kivWindow::OnNewObject(family, kind, param);
}

void SpectrumWindow::OnOpen()
{
    kivWindow::OnOpen();
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPositionKey, this);
    MainPane::Command(*this, kivCode("auhd"), 0, &hardware);
    if (hardware)
        hardware->ActivateFFT(kBands);
    TimerStart(kTimerPeriod, false, false);
}

void SpectrumWindow::OnClose()
{
    TimerStop();
    if (hardware)
        hardware->ActivateFFT(0);
    hardware = nullptr;
    UiWindowPosition::Save(kPositionKey, this);
    kivWindow::OnClose();
}

void SpectrumWindow::OnTimerCallback()
{
    if (hardware)
        Invalidate();
}

void SpectrumWindow::OnUpdate(const kivRect& clip)
{
    kivWindow::OnUpdate(clip);
    if (hardware)
        DrawBands(*this, GetLocBounds(), clip, hardware->GetInputAnalyser(), hardware->GetOutputAnalyser());
}

void SpectrumWindow::DrawBands(kivUbo& surface, const kivRect& bounds, const kivRect& clip, const zunFFTHelper& input,
                               const zunFFTHelper& output)
{
    // The smallest count keeps the index valid in both analysers; if either has no bars, nothing
    // is drawn.
    const int bands = std::min({input.GetBarsCount(), output.GetBarsCount(), kBands});
    if (bands == 0)
        return;
    // Divides by kBands, not by bands, so a band keeps its place when fewer come: 340 wide gives
    // (340 - 20) / 32 = 10 pixels each.
    const long w = (bounds.Width() - kMargin) / kBands;
    const float h = static_cast<float>((bounds.Height() - kMargin) / 2);
    const long cy = bounds.top + bounds.Height() / 2;
    const kivColor green(0, 200, 0, 255);
    kivColor blue;
    blue.SetBlue();
    for (int i = 0; i < bands; ++i)
    {
        const long x = kFirstBandLeft + i * w;
        const float a = input.GetBar(i) * kInputShare;
        const float b = output.GetBar(i);
        // The added 1 keeps a silent band visible. For bounds 200 high h is 90, so an input of 0.5
        // gives 0.475 * 90 + 1, cut to 43 pixels each way.
        const long ha = static_cast<long>(a * h + 1);
        const long hb = static_cast<long>(b * h + 1);
        surface.DrawFill(kivRect(x, cy - ha, x + w - 2, cy + ha), clip, green);
        // Compares with the reduced input, so equal levels still show blue: at 1.0 and h = 90, ha
        // is 86 and hb 91.
        if (b > a)
        {
            surface.DrawFill(kivRect(x + 1, cy - hb, x + w - 1, cy - ha), clip, blue);
            surface.DrawFill(kivRect(x + 1, cy + ha, x + w - 1, cy + hb), clip, blue);
        }
        surface.DrawLine(x + w - 2, cy + hb - 1, x + w - 2, cy - hb, clip, blue, 1);
    }
}
}
