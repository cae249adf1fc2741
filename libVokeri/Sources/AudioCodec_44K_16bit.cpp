#include "AudioCodec_44K_16bit.h"

#include "LittleEndian.h"
#include "SampleConversion.h"

namespace Vokeri
{

bool AudioCodec_44K_16bit::Encode(AudioBuffer* in, tTransmissionData* frame)
{
    if (!in->Get(scratch, kSamples, false))
        return false;
    for (int i = 0; i < kSamples; ++i)
        LittleEndian::Write16(frame->payload + 2 * i, static_cast<uint16_t>(SampleConversion::ToInt16(scratch[i])));
    frame->length = 2 * kSamples;
    return true;
}

// Takes length / 2 samples.
bool AudioCodec_44K_16bit::Decode(tTransmissionData* frame, AudioBuffer* out)
{
    if (frame->length > tTransmissionData::kPayloadSize)
        return Reject();
    const int count = frame->length / 2;
    for (int i = 0; i < count; ++i)
        scratch[i] = SampleConversion::ToFloat(static_cast<int16_t>(LittleEndian::Read16(frame->payload + 2 * i)));
    return out->Put(scratch, count);
}

}
