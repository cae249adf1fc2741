#pragma once

#include "AudioCodec.h"

namespace Vokeri
{

// Codec 1. Payload: 16 samples as signed 16-bit integers, little-endian; length 32.
class AudioCodec_44K_16bit : public AudioCodec
{
public:
    static constexpr int kSamples = 16;

    bool Encode(AudioBuffer* in, tTransmissionData* frame) override;
    bool Decode(tTransmissionData* frame, AudioBuffer* out) override;
    int GetEncodeMinimalSamples(AudioBuffer*) override { return kSamples; }

private:
    float scratch[kSamples];
};

}
