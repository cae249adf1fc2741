#pragma once

#include "AudioCodec.h"
#include "GsmFrameCoder.h"

namespace Vokeri
{

// Codec 9: 160 samples (20 ms) as one 33-byte GSM 06.10 full-rate frame; length 33.
class AudioCodec_Gsm : public AudioCodec
{
public:
    static constexpr int kSamples = GsmFrameCoder::kSamples;

    bool Encode(AudioBuffer* in, tTransmissionData* frame) override;
    // Rejects a length other than 33 and a frame libgsm refuses.
    bool Decode(tTransmissionData* frame, AudioBuffer* out) override;
    int GetEncodeMinimalSamples(AudioBuffer*) override { return kSamples; }

private:
    GsmFrameCoder coder;
    float samples[kSamples];
};

}
