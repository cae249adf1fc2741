#pragma once

#include <cstdint>

struct gsm_state;

namespace Vokeri
{

// A pair of libgsm full-rate states (encoder and decoder) with their own 16-bit
// scratch: 160 float samples at 8000 Hz <-> one 33-byte GSM 06.10 frame.
// Encode and Decode allocate nothing.
class GsmFrameCoder
{
public:
    static constexpr int kSamples = 160;
    static constexpr int kFrameSize = 33;

    GsmFrameCoder();
    ~GsmFrameCoder();
    GsmFrameCoder(const GsmFrameCoder&) = delete;
    GsmFrameCoder& operator=(const GsmFrameCoder&) = delete;

    void Encode(const float* samples, uint8_t* frame);
    // False when libgsm refuses the frame (no GSM magic); samples are then untouched.
    bool Decode(const uint8_t* frame, float* samples);

private:
    gsm_state* encoder;
    gsm_state* decoder;
    int16_t pcm[kSamples];
};

}
