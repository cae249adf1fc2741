#pragma once

#include <cstdint>

namespace Vokeri
{

// The one conversion between float samples (-1..1) and 16-bit samples used by every
// codec: scale by 32767 and truncate toward zero; back by dividing by 32767.
namespace SampleConversion
{

// Samples beyond full scale are clamped, so they cannot wrap around; NaN reads as -1.
inline int16_t ToInt16(float sample)
{
    if (sample >= 1.0f)
        return 32767;
    if (sample > -1.0f)
        return static_cast<int16_t>(sample * 32767.0f);
    return -32767;
}

inline float ToFloat(int16_t sample)
{
    return sample / 32767.0f;
}

inline void ToInt16(const float* in, int16_t* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = ToInt16(in[i]);
}

inline void ToFloat(const int16_t* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = ToFloat(in[i]);
}

}
}
