#pragma once
#include "IClientAudioDelegate.h"
#include "Audio/RecorderHandler.h"
#include "kivPath.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The recorder 'aure': while it is open it is the engine's audio tap and records both
// directions of the conversation, in the order the blocks come, into numbered mono
// 16-bit WAV files (talk.wav, talk_1.wav, ...) at the sound stream's rate. The tap's
// calls run on the audio thread and only queue samples; everything else runs on the UI
// thread.
class RecorderWindow : public kivWindow, public Vokeri::IClientAudioDelegate
{
public:
    static constexpr double kTimerPeriod = 0.1;

    ~RecorderWindow() override;

    void OnTimerCallback() override;
    void OnOpen() override;
    // Unregisters the tap before the recording is completed.
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

    // Audio thread.
    void OnAudioTransmitting(float* samples, int count) override;
    void OnAudioReceiving(float* samples, int count) override;

    const RecorderHandler& Recorder() const { return recorder; }

protected:
    // Where to record, asked of the user, starting at the given path.
    virtual bool UserDialogPut(kivPath& path);

private:
    void AbleButtons();
    void ChoosePath();
    void Record();
    void Unregister();

    RecorderHandler recorder;
    kivPath basePath;
    bool pathChosen = false;
    int rate = RecorderHandler::kDefaultRate; // of the current recording
    bool registered = false;
};
}
