#pragma once
#include "kivWindow.h"

class zunFFTHelper;

namespace VokeriApplication
{
class AudioHardware;

// The spectrum window 'spct': the sound stream's microphone and output spectra as 32
// bands, 15 times a second. The analysis runs in the main panel's sound stream, which
// the window switches on while it is open. UI thread only; the band values are written
// by the audio thread and read here without a lock (a frame may mix two blocks).
class SpectrumWindow : public kivWindow
{
public:
    static constexpr int kBands = 32;
    static constexpr double kTimerPeriod = 1.0 / 15;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override;
    void OnTimerCallback() override;
    void OnUpdate(const kivRect& clip) override;
    void OnOpen() override;
    void OnClose() override;
    void OnCreatePrepare() override;

    // The bands on the surface within bounds: per band a green bar for the input (at
    // 95 %), blue above and below it where the output is louder, and a blue line at the
    // output's level. Nothing when the input tap has no bands.
    static void DrawBands(kivUbo& surface, const kivRect& bounds, const kivRect& clip, const zunFFTHelper& input,
                          const zunFFTHelper& output);

private:
    AudioHardware* hardware = nullptr; // the main panel's; from open to close
};
}
