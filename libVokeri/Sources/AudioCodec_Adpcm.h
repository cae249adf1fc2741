#pragma once

#include "AudioCodec.h"
#include "Codecs/adpcm/oxaAdpcm.h"

namespace Vokeri
{

// Codec 8: IMA ADPCM, 29 samples a frame. Payload (16-bit fields little-endian):
//
//   offset size content
//        0    2 predicted value of the encoder state before this frame
//        2    2 step index of the encoder state before this frame
//        4   15 29 codes, high nibble first; the last low nibble is 0
//       19   14 not written
//
// Length 33; a receiver decodes length - 4 codes from the state the frame carries,
// so a lost frame does not derail the next.
class AudioCodec_Adpcm : public AudioCodec
{
public:
    static constexpr int kSamples = 29;
    static constexpr int kHeaderSize = 4;

    bool Encode(AudioBuffer* in, tTransmissionData* frame) override;
    bool Decode(tTransmissionData* frame, AudioBuffer* out) override;
    int GetEncodeMinimalSamples(AudioBuffer*) override { return kSamples; }

private:
    oxaAdpcmState encoder; // carries on from frame to frame
    oxaAdpcmState decoder; // taken from each received frame
    float samples[kSamples];
    int16_t pcm[kSamples];
};

}
