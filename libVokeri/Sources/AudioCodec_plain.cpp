/*
 * Moves float samples between audio buffers and frame payloads without compression, four
 * little-endian bytes each, going through one scratch array in both directions.
 */
#include "AudioCodec_plain.h"

#include "LittleEndian.h"

namespace Vokeri
{

bool AudioCodec_plain::Encode(AudioBuffer* in, tTransmissionData* frame)
{
    // Fetched before the frame is touched, so a failed Get leaves the frame unchanged.
    if (!in->Get(scratch, kSamples, false))
        return false;
    for (int i = 0; i < kSamples; ++i)
        LittleEndian::WriteFloat(frame->payload + 4 * i, scratch[i]);
    frame->length = 4 * kSamples;
    return true;
}

// Takes length / 4 floats.
bool AudioCodec_plain::Decode(tTransmissionData* frame, AudioBuffer* out)
{
    if (frame->length > tTransmissionData::kPayloadSize)
        return Reject();
    const int count = frame->length / 4;
    for (int i = 0; i < count; ++i)
        scratch[i] = LittleEndian::ReadFloat(frame->payload + 4 * i);
    return out->Put(scratch, count);
}

}
