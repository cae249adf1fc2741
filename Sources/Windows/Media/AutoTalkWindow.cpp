/*
 * Keeps one copy of the voice activation settings between the window's items and the engine.
 * Opening reads it from the engine into the items; a change of the switch or a slider, or the
 * panel's command, updates the copy, and Apply sends it back whole. A timer separately shows the
 * measured level.
 */
#include "Windows/Media/AutoTalkWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Media/MediaWindowSupport.h"
#include "Windows/WindowTexts.h"

#include <algorithm>
#include <iterator>

namespace VokeriApplication
{
namespace
{
// Sliders hold whole thousandths: 0.25 is shown as 250 and read back as 0.25.
constexpr float kSliderScale = 1000.0f;
constexpr float kLevelScale = 99.0f;
constexpr unsigned long kSliders[] = {kivCode("actr"), kivCode("acti"), kivCode("detr"), kivCode("deti")};

long SliderValue(float value)
{
    // The cast drops what is below a thousandth: 0.2505 becomes 250.
    return static_cast<long>(value * kSliderScale);
}
}

void AutoTalkWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
}

void AutoTalkWindow::OnOpen()
{
    kivWindow::OnOpen();
    WindowTexts::Localize(*this);
    MediaWindowSupport::PlaceBelowMainWindow(*this);
    // Kept for the timer and Apply; when it is null the items show the default settings and
    // changes stay in this window.
    engine = ClientEngineProvider::EngineOf(*this);
    if (engine)
        engine->ReadAutoTalk(settings);
    SetItemNameValue(kivCode("ison"), settings.on);
    SetItemNameValue(kivCode("actr"), SliderValue(settings.activationLevel));
    SetItemNameValue(kivCode("acti"), SliderValue(settings.activationTime));
    SetItemNameValue(kivCode("detr"), SliderValue(settings.deactivationLevel));
    SetItemNameValue(kivCode("deti"), SliderValue(settings.deactivationTime));
    TimerStart(kTimerPeriod, false, false);
}

void AutoTalkWindow::OnClose()
{
    TimerStop();
    kivWindow::OnClose();
}

bool AutoTalkWindow::OnCommand(unsigned long code, unsigned long value, void* data)
{
    // The panel's voice switch; the window's own box keeps what it shows.
    if (code == kivCode("atko"))
    {
        settings.on = value != 0;
        Apply();
    }
    return kivWindow::OnCommand(code, value, data);
}

void AutoTalkWindow::AbleButtons()
{
    SetItemNameActive(kivCode("lvin"), settings.on);
    for (unsigned long slider : kSliders)
        SetItemNameActive(slider, settings.on);
}

// The level display and the sliders are active only while voice activation is on; the engine gets
// all settings at once, whichever one changed.
void AutoTalkWindow::Apply()
{
    AbleButtons();
    if (engine)
        engine->ApplyAutoTalk(settings);
}

void AutoTalkWindow::OnHitName(unsigned long name)
{
    if (name != kivCode("ison") && std::find(std::begin(kSliders), std::end(kSliders), name) == std::end(kSliders))
    {
        kivWindow::OnHitName(name);
        return;
    }
    // The box is read only when it was hit itself. It may differ from a state set by 'atko', which
    // a moved slider must not undo.
    if (name == kivCode("ison"))
        settings.on = GetItemNameValue(name) != 0;
    settings.activationLevel = static_cast<float>(GetItemNameValue(kivCode("actr"))) / kSliderScale;
    settings.activationTime = static_cast<float>(GetItemNameValue(kivCode("acti"))) / kSliderScale;
    settings.deactivationLevel = static_cast<float>(GetItemNameValue(kivCode("detr"))) / kSliderScale;
    settings.deactivationTime = static_cast<float>(GetItemNameValue(kivCode("deti"))) / kSliderScale;
    Apply();
}

void AutoTalkWindow::OnTimerCallback()
{
    // A level of 0.5 shows as 49, since the cast cuts 49.5.
    if (engine)
        SetItemNameValue(kivCode("lvin"), static_cast<long>(engine->GetAutoTalkLevel() * kLevelScale));
}
}
