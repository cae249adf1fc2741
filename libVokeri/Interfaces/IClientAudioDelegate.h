#pragma once

namespace Vokeri
{
// The audio tap, called on the audio thread from IClient::AudioProcess. The samples
// are mono, at the device rate, and must not be kept after the call.
class IClientAudioDelegate
{
public:
    // Each microphone block being sent, after the input gain and the clip to 1.0.
    virtual void OnAudioTransmitting(float* samples, int count) = 0;
    // Each block of received voice, before cue sounds and the output gain.
    virtual void OnAudioReceiving(float* samples, int count) = 0;

protected:
    // The engine never deletes its tap.
    ~IClientAudioDelegate() = default;
};
}
