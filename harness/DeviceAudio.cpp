/*
 * Measures a talk by the frames the sound stream has run, so its length follows the device and not
 * the wall clock.
 */
#include "DeviceAudio.h"

#include "IClient.h"
#include "kivText.h"

bool DeviceAudio::Open(Vokeri::IClient& client, const std::string& input, const std::string& output)
{
    // Reset before Play, as callbacks may add to it once the stream runs.
    framesRun.store(0);
    kivText inputName(input.c_str());
    kivText outputName(output.c_str());
    return Play(&client, nullptr, nullptr, input.empty() ? nullptr : &inputName,
                output.empty() ? nullptr : &outputName);
}

void DeviceAudio::StartMicrophone()
{
    // At 44100 Hz a talk begun at frame 1000 ends at frame 89200.
    talkEnds = framesRun.load() + static_cast<long>(kTalkSeconds * GetSampleRate());
}

bool DeviceAudio::MicrophoneDone() const
{
    return framesRun.load() >= talkEnds;
}

void DeviceAudio::OnSamples(float** ins, unsigned long nIns, float** outs, unsigned long nOuts, unsigned long frames)
{
    AudioHardware::OnSamples(ins, nIns, outs, nOuts, frames);
    framesRun.fetch_add(static_cast<long>(frames));
}
