#pragma once

#include "AudioBuffer.h"
#include "TransmissionData.h"

#include <cstdint>

namespace Vokeri
{

// A voice codec: one frame's worth of 8000 Hz samples from a ring into a push frame's
// payload and length byte, and one received frame back into a ring. Each instance
// codes on one thread (the engine thread) and keeps its own scratch, so instances on
// different threads share nothing. Encode and Decode allocate nothing.
class AudioCodec
{
public:
    // The codec of a channel's codec index (0, 1, 8, 9, 11); null for any other. The
    // caller owns the result.
    static AudioCodec* NewIndex(unsigned int index);
    static const char* GetName(unsigned int index);

    // Takes exactly GetEncodeMinimalSamples samples; with fewer queued, consumes
    // nothing and returns false. Fills payload and length only.
    virtual bool Encode(AudioBuffer* in, tTransmissionData* frame) = 0;
    // Appends the frame's samples to the ring (all or nothing). A frame whose length
    // byte does not fit the codec decodes nothing and is counted as rejected.
    virtual bool Decode(tTransmissionData* frame, AudioBuffer* out) = 0;
    virtual int GetEncodeMinimalSamples(AudioBuffer* in) = 0;
    virtual ~AudioCodec() = default;

    // Received frames dropped as malformed since creation.
    uint64_t GetRejectedFrames() const { return rejectedFrames; }

protected:
    // Counts a malformed frame; returns false for the caller to return.
    bool Reject();

private:
    uint64_t rejectedFrames = 0; // written and read on the coding thread
};

}
