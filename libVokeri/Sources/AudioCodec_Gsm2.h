#pragma once

#include "AudioCodec.h"
#include "AudioResampler.h"
#include "GsmFrameCoder.h"

namespace Vokeri
{

// Codec 11: 320 samples (40 ms) converted down to 160 and sent as one 33-byte GSM
// 06.10 frame; a received frame is converted back up to 320. Length 33. The two
// band-limited conversions keep their filters' history from frame to frame and
// delay the voice by 90 samples (11 ms) between them.
class AudioCodec_Gsm2 : public AudioCodec
{
public:
    static constexpr int kHalfSamples = GsmFrameCoder::kSamples;
    static constexpr int kSamples = 2 * kHalfSamples;

    AudioCodec_Gsm2();

    bool Encode(AudioBuffer* in, tTransmissionData* frame) override;
    // Rejects a length other than 33 and a frame libgsm refuses.
    bool Decode(tTransmissionData* frame, AudioBuffer* out) override;
    int GetEncodeMinimalSamples(AudioBuffer*) override { return kSamples; }

private:
    GsmFrameCoder coder;
    AudioResampler down; // 320 -> 160
    AudioResampler up;   // 160 -> 320
    float halfSamples[kHalfSamples];
    AudioData full; // owned, 320 samples
    AudioData half; // view of halfSamples
};

}
