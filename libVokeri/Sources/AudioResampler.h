#pragma once

#include "AudioData.h"

namespace Vokeri
{

// Converts one block to another by their sample counts: equal counts copy, a longer
// destination interpolates linearly (lagging one input sample so consecutive blocks
// join without a step), a shorter one averages runs of input. Real-time safe.
class AudioResampler
{
public:
    virtual ~AudioResampler() = default;

    // The nominal rates; the conversion itself works from the blocks' counts.
    void Setup(int in, int out);
    int GetInputRate() const { return inputRate; }
    int GetOutputRate() const { return outputRate; }

    // Fills dst.count samples from src.count samples; an empty dst does nothing.
    void Resample(AudioData& src, AudioData& dst);

private:
    void Interpolate(const float* src, int n, float* out, int m);
    static void Average(const float* src, int n, float* out, int m);

    int inputRate = 0;
    int outputRate = 0;
    float lastInput = 0.0f; // previous source block's final sample
};

}
