#include "AudioCodec_Gsm.h"

namespace Vokeri
{

bool AudioCodec_Gsm::Encode(AudioBuffer* in, tTransmissionData* frame)
{
    if (!in->Get(samples, kSamples, false))
        return false;
    coder.Encode(samples, frame->payload);
    frame->length = GsmFrameCoder::kFrameSize;
    return true;
}

bool AudioCodec_Gsm::Decode(tTransmissionData* frame, AudioBuffer* out)
{
    if (frame->length != GsmFrameCoder::kFrameSize || !coder.Decode(frame->payload, samples))
        return Reject();
    return out->Put(samples, kSamples);
}

}
