#pragma once

#include <cstdint>

namespace Vokeri
{

// IMA 4-bit ADPCM coder state: the last prediction and the step-table index.
struct oxaAdpcmState
{
    int16_t predicted = 0;
    int16_t index = 0; // 0..88 once used; a state read from the wire is clamped
};

// IMA ADPCM with the standard step and index tables. Codes are packed two per byte,
// the first of each pair in the high nibble; an odd count leaves the last low nibble
// 0. Each call carries the state on to the next.
class oxaAdpcm
{
public:
    static void Encode(const int16_t* in, uint8_t* out, int count, oxaAdpcmState& state);
    static void Decode(const uint8_t* in, int16_t* out, int count, oxaAdpcmState& state);
};

}
