/*
 * Runs one sound test at a time and keeps the buttons in step with it: Run turns off the run
 * buttons and leaves on just the stop button of its mode, and Stop puts them back. A timer started
 * in OnOpen copies the levels to the meters whether or not a test runs. Populate has to come
 * before a run, which uses the device names and the flag stored there.
 */
#include "Windows/Account/AudioTestWindow.h"

#include "Windows/Account/AccountSheet.h"
#include "Windows/WindowTexts.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{
// The mode number is added to these codes and changes their last character: 'run0' + 2 is 'run2'.
constexpr unsigned long kRun = kivCode("run0");
constexpr unsigned long kStop = kivCode("sto0");
constexpr double kMeterPeriod = 1.0 / 30;

long MeterValue(float level)
{
    // The fraction is cut off: a level of 0.5 gives 49.
    return static_cast<long>(level * 99);
}
}

void AudioTestWindow::OnTimerCallback()
{
    SetItemNameValue(kivCode("lvin"), MeterValue(audio.GetLevelIn()));
    SetItemNameValue(kivCode("lvou"), MeterValue(audio.GetLevelOut()));
}

void AudioTestWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    for (int mode = 0; mode < kModes; ++mode)
        SetItemNameActive(kStop + mode, false);
    TimerStart(kMeterPeriod, false, false);
}

void AudioTestWindow::OnClose()
{
    TimerStop();
    // Called whether or not a test is running.
    Stop();
}

void AudioTestWindow::OnHitName(unsigned long name)
{
    if (name >= kRun && name < kRun + kModes)
    {
        Run(static_cast<int>(name - kRun));
        return;
    }
    if (name >= kStop && name < kStop + kModes)
    {
        Stop();
        return;
    }
    if (name == kivCode("Okay"))
    {
        Stop();
        Destroy();
        return;
    }
    kivWindow::OnHitName(name);
}

void AudioTestWindow::OnCreatePrepare()
{
    AccountSheet::Prepare(*this, kivCode("setp"));
}

void AudioTestWindow::Populate(bool flag, const kivText& input, const kivText& output)
{
    audioSystemFlag = flag;
    inputName.Set(input);
    outputName.Set(output);
}

void AudioTestWindow::Run(int mode)
{
    SetRunButtonsActive(false);
    for (int other = 0; other < kModes; ++other)
        SetItemNameActive(kStop + other, other == mode);
    audio.SetTestMode(mode);
    // The addresses passed are those of members, not locals, so they stay valid after Run returns.
    if (!audio.PlayForTest(GetNativeWindowRef(), &audioSystemFlag, &inputName, &outputName))
        std::printf("Audio test: %s\n", audio.GetError().c_str());
}

void AudioTestWindow::Stop()
{
    audio.Stop();
    SetRunButtonsActive(true);
    for (int mode = 0; mode < kModes; ++mode)
        SetItemNameActive(kStop + mode, false);
}

void AudioTestWindow::SetRunButtonsActive(bool active)
{
    for (int mode = 0; mode < kModes; ++mode)
        SetItemNameActive(kRun + mode, active);
}
}
