#include "AudioCodec_Adpcm.h"

#include "LittleEndian.h"
#include "SampleConversion.h"

namespace Vokeri
{

bool AudioCodec_Adpcm::Encode(AudioBuffer* in, tTransmissionData* frame)
{
    if (!in->Get(samples, kSamples, false))
        return false;
    SampleConversion::ToInt16(samples, pcm, kSamples);
    LittleEndian::Write16(frame->payload, static_cast<uint16_t>(encoder.predicted));
    LittleEndian::Write16(frame->payload + 2, static_cast<uint16_t>(encoder.index));
    oxaAdpcm::Encode(pcm, frame->payload + kHeaderSize, kSamples, encoder);
    frame->length = tTransmissionData::kPayloadSize;
    return true;
}

// A length above the payload, or too short for the state, is malformed.
bool AudioCodec_Adpcm::Decode(tTransmissionData* frame, AudioBuffer* out)
{
    if (frame->length > tTransmissionData::kPayloadSize || frame->length < kHeaderSize)
        return Reject();
    const int count = frame->length - kHeaderSize;
    decoder.predicted = static_cast<int16_t>(LittleEndian::Read16(frame->payload));
    decoder.index = static_cast<int16_t>(LittleEndian::Read16(frame->payload + 2));
    oxaAdpcm::Decode(frame->payload + kHeaderSize, pcm, count, decoder);
    SampleConversion::ToFloat(pcm, samples, count);
    return out->Put(samples, count);
}

}
