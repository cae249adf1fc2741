/*
 * Converts blocks between 160 float samples and 33-byte GSM frames, both ways through the one
 * `pcm` scratch, so an object serves one call at a time. The two libgsm states carry history from
 * frame to frame: a stream's frames must pass through the same object in order.
 */
#include "GsmFrameCoder.h"

#include "SampleConversion.h"

#include <gsm.h>

#include <cstring>
#include <type_traits>

namespace Vokeri
{

static_assert(std::is_same<gsm_signal, int16_t>::value, "libgsm samples are 16-bit");

namespace
{
gsm NewState()
{
    gsm state = gsm_create();
    int quiet = 0;
    gsm_option(state, GSM_OPT_VERBOSE, &quiet);
    return state;
}
}

GsmFrameCoder::GsmFrameCoder() : encoder(NewState()), decoder(NewState())
{
}

GsmFrameCoder::~GsmFrameCoder()
{
    gsm_destroy(encoder);
    gsm_destroy(decoder);
}

void GsmFrameCoder::Encode(const float* samples, uint8_t* frame)
{
    SampleConversion::ToInt16(samples, pcm, kSamples);
    gsm_encode(encoder, pcm, frame);
}

bool GsmFrameCoder::Decode(const uint8_t* frame, float* samples)
{
    gsm_byte copy[kFrameSize]; // gsm_decode takes a non-const frame
    std::memcpy(copy, frame, kFrameSize);
    if (gsm_decode(decoder, copy, pcm) != 0)
        return false;
    SampleConversion::ToFloat(pcm, samples, kSamples);
    return true;
}

}
