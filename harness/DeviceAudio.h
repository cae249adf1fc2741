#pragma once
#include "Audio/AudioHardware.h"
#include "Microphone.h"

#include <atomic>
#include <string>

namespace Vokeri
{
class IClient;
}

// The harness's --device sound path: the desktop's sound stream in client mode, the
// microphone being the device's input. A talk holds the button for kTalkSeconds of
// stream time. It counts the blocks the stream runs for the report.
class DeviceAudio : public VokeriApplication::AudioHardware, public Microphone
{
public:
    static constexpr double kTalkSeconds = 2.0;

    // Opens the stream on the named devices (empty: the client's device settings, and
    // else the default devices). False with GetError saying why when no stream runs.
    bool Open(Vokeri::IClient& client, const std::string& input, const std::string& output);

    void StartMicrophone() override;
    bool MicrophoneDone() const override;
    // Any thread: frames the stream has run since Open.
    long FramesRun() const { return framesRun.load(); }

    // Audio thread.
    void OnSamples(float** ins, unsigned long nIns, float** outs, unsigned long nOuts, unsigned long frames) override;

private:
    std::atomic<long> framesRun{0}; // written by the audio thread, read by the UI thread
    long talkEnds = 0;              // UI thread: the frame count where the talk's sound ends
};
