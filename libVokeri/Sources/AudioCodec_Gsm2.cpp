#include "AudioCodec_Gsm2.h"

namespace Vokeri
{

AudioCodec_Gsm2::AudioCodec_Gsm2()
{
    down.Setup(kSamples, kHalfSamples);
    up.Setup(kHalfSamples, kSamples);
    full.New(kSamples);
    half.Reference(halfSamples, kHalfSamples);
}

bool AudioCodec_Gsm2::Encode(AudioBuffer* in, tTransmissionData* frame)
{
    if (!in->Get(full, false))
        return false;
    down.Resample(full, half);
    coder.Encode(halfSamples, frame->payload);
    frame->length = GsmFrameCoder::kFrameSize;
    return true;
}

bool AudioCodec_Gsm2::Decode(tTransmissionData* frame, AudioBuffer* out)
{
    if (frame->length != GsmFrameCoder::kFrameSize || !coder.Decode(frame->payload, halfSamples))
        return Reject();
    up.Resample(half, full);
    return out->Put(full);
}

}
