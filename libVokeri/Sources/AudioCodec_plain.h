/*
 * An uncompressed AudioCodec that encodes in blocks of eight samples.
 */
#pragma once

#include "AudioCodec.h"

namespace Vokeri
{

// Codec 0. Payload: 8 samples as 32-bit floats, little-endian; length 32.
class AudioCodec_plain : public AudioCodec
{
public:
    static constexpr int kSamples = 8;

    bool Encode(AudioBuffer* in, tTransmissionData* frame) override;
    bool Decode(tTransmissionData* frame, AudioBuffer* out) override;
    int GetEncodeMinimalSamples(AudioBuffer*) override { return kSamples; }

private:
    // Shared by Encode and Decode, so one instance must not run both at the same time.
    float scratch[kSamples];
};

}
