#pragma once

#include "AudioData.h"

#include <cstdint>

namespace Vokeri
{

// Detects telephone keypad tones in 8000 Hz samples with eight fixed-point
// resonators, one per DTMF frequency, and prints each detected key on standard
// output once per onset of its tone pair.
class DTMFDecoder
{
public:
    DTMFDecoder();

    void Decode(const AudioData* block);

private:
    static constexpr int kTones = 8;

    int DetectTones(int x);
    void Track(int mask);

    char keys[256]; // by tone mask; '?' for masks that are no key
    int32_t coefficient[kTones];
    int32_t state1[kTones] = {};
    int32_t state2[kTones] = {};
    int32_t toneLevel[kTones] = {};
    int32_t repeatCount = 0; // samples the current mask has stood unchanged
    int32_t lastMask = 0;
    int32_t inputLevel = 0;
};

}
