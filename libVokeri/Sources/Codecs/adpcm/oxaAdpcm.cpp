/*
 * Codes each 16-bit sample as a 4-bit difference from a running prediction, with a step that grows
 * after large differences and shrinks after small ones. Encode updates its prediction from the
 * code it has just chosen, not from the true sample, exactly as Decode will. Both sides therefore
 * stay in step as long as they begin with equal states and handle the same codes in order.
 */
#include "oxaAdpcm.h"

#include <algorithm>
#include <cstdlib>

namespace Vokeri
{

namespace
{
// Bit 3 of a code is its sign, so the second half repeats the first: magnitudes 0 to 3 lower the
// index by one, 4 to 7 raise it.
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const int kStepTable[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

int ClampIndex(int index)
{
    return std::min(88, std::max(0, index));
}

int ClampSample(int value)
{
    return std::min(32767, std::max(-32768, value));
}

// The difference a code stands for at a given step.
int Difference(int code, int step)
{
    const int magnitude = (((code & 7) * step) >> 2) + (step >> 3);
    return (code & 8) ? -magnitude : magnitude;
}

void PutCode(uint8_t* out, int i, int code)
{
    // The even code writes the whole byte and clears the low nibble, so codes must be put in
    // ascending order.
    if (i % 2 == 0)
        out[i / 2] = static_cast<uint8_t>(code << 4);
    else
        out[i / 2] |= static_cast<uint8_t>(code);
}

int GetCode(const uint8_t* in, int i)
{
    return i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0f;
}
}

void oxaAdpcm::Encode(const int16_t* in, uint8_t* out, int count, oxaAdpcmState& state)
{
    int predicted = state.predicted;
    int index = ClampIndex(state.index);
    int step = kStepTable[index];
    for (int i = 0; i < count; ++i)
    {
        // From a fresh state (prediction 0, step 7) a sample of 10 gives 40 / 7 = 5, so code 5;
        // its difference is 35 >> 2 = 8, the prediction becomes 8, the index 4 and the step 11.
        const int d = in[i] - predicted;
        const int magnitude = std::min(7, 4 * std::abs(d) / step);
        const int code = d < 0 ? magnitude + 8 : magnitude;
        predicted = ClampSample(predicted + Difference(code, step));
        index = ClampIndex(index + kIndexTable[code]);
        step = kStepTable[index];
        PutCode(out, i, code);
    }
    state.predicted = static_cast<int16_t>(predicted);
    state.index = static_cast<int16_t>(index);
}

void oxaAdpcm::Decode(const uint8_t* in, int16_t* out, int count, oxaAdpcmState& state)
{
    int predicted = state.predicted;
    int index = ClampIndex(state.index);
    int step = kStepTable[index];
    for (int i = 0; i < count; ++i)
    {
        const int code = GetCode(in, i);
        index = ClampIndex(index + kIndexTable[code]);
        // Uses the step from before this code, as the encoder did; the new index takes effect with
        // the next sample.
        predicted = ClampSample(predicted + Difference(code, step));
        out[i] = static_cast<int16_t>(predicted);
        step = kStepTable[index];
    }
    state.predicted = static_cast<int16_t>(predicted);
    state.index = static_cast<int16_t>(index);
}

}
