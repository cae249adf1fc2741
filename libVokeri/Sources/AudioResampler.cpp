#include "AudioResampler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vokeri
{

void AudioResampler::Setup(int in, int out)
{
    inputRate = in;
    outputRate = out;
}

void AudioResampler::Resample(AudioData& src, AudioData& dst)
{
    const int n = src.GetCount();
    const int m = dst.GetCount();
    if (m <= 0 || n <= 0)
        return;
    if (n == m)
        std::memmove(dst.GetSamples(), src.GetSamples(), sizeof(float) * n);
    else if (n < m)
        Interpolate(src.GetSamples(), n, dst.GetSamples(), m);
    else
        Average(src.GetSamples(), n, dst.GetSamples(), m);
}

// Output i sits at input position i*n/m, between src[k-1] and src[k]; before src[0]
// the previous block's last sample stands in for src[-1].
void AudioResampler::Interpolate(const float* src, int n, float* out, int m)
{
    for (int i = 0; i < m; ++i)
    {
        const float p = static_cast<float>(static_cast<double>(i) * n / m);
        const int k = std::min(static_cast<int>(p), n - 1);
        const float f = p - k;
        const float before = k > 0 ? src[k - 1] : lastInput;
        out[i] = before + f * (src[k] - before);
    }
    lastInput = src[n - 1];
}

// Output j-1 is the mean of src over [(j-1)*n/m, j*n/m).
void AudioResampler::Average(const float* src, int n, float* out, int m)
{
    int64_t start = 0;
    for (int j = 1; j <= m; ++j)
    {
        const int64_t end = static_cast<int64_t>(j) * n / m;
        float sum = 0.0f;
        for (int64_t k = start; k < end; ++k)
            sum += src[k];
        out[j - 1] = sum / static_cast<float>(end - start);
        start = end;
    }
}

}
