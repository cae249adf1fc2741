#pragma once
#include "AutoTalkInfo.h"
#include "kivWindow.h"

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The voice activation window 'autk': edits the engine's voice-activated talk (on or
// off, the level and hold time that start a talk, those that end it) and shows the
// microphone level the voice activation measures. The main panel's voice switch reaches
// it as 'atko'. UI thread only.
class AutoTalkWindow : public kivWindow
{
public:
    static constexpr double kTimerPeriod = 1.0 / 30;

    bool OnCommand(unsigned long code, unsigned long value, void* data) override;
    void OnTimerCallback() override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

private:
    void AbleButtons();
    void Apply();

    Vokeri::IClient* engine = nullptr; // not owned; from open
    Vokeri::AutoTalkInfo settings;
};
}
