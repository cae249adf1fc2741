#pragma once
#include "Audio/AudioHardware.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The audio test sheet 'tsta' on the preferences window: one of four test modes on the
// chosen devices, run by a sound stream of its own, with the input and output levels
// shown 30 times a second. No stream outlives the window: closing it in any way, or
// destroying it, stops a running test. UI thread only.
class AudioTestWindow : public kivWindow
{
public:
    static constexpr int kModes = 4;

    void OnTimerCallback() override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // The devices and the audio-system flag the preferences window chose.
    void Populate(bool flag, const kivText& input, const kivText& output);

    AudioHardware& Audio() { return audio; }

private:
    void Run(int mode);
    void Stop();
    void SetRunButtonsActive(bool active);

    kivText inputName;
    kivText outputName;
    bool audioSystemFlag = false;
    AudioHardware audio;
};
}
