#include "AudioData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vokeri
{

AudioData::~AudioData()
{
    Release();
}

void AudioData::Release()
{
    if (owns)
        delete[] samples;
    owns = false;
    samples = nullptr;
    count = 0;
    capacity = 0;
}

void AudioData::Allocate(int n)
{
    Release();
    n = std::max(n, 0);
    samples = new float[n];
    owns = true;
    count = n;
    capacity = n;
}

void AudioData::New(int n)
{
    Allocate(n);
    Silence();
}

void AudioData::Grow(int n)
{
    Allocate(n);
}

void AudioData::Destroy()
{
    Release();
}

void AudioData::Reference(float* p, int n)
{
    Release();
    samples = p;
    count = std::max(n, 0);
    capacity = count;
}

void AudioData::Reference(AudioData* other)
{
    if (other == this)
        return;
    float* p = other->samples;
    const int otherCount = other->count;
    const int otherCapacity = other->capacity;
    Release();
    samples = p;
    count = otherCount;
    capacity = otherCapacity;
}

// Takes over the other's samples when it owns them; the other keeps its pointer as
// a view. Otherwise copies them.
void AudioData::Own(AudioData* other)
{
    if (!other->owns)
    {
        Copy(other, true);
        return;
    }
    Release();
    samples = other->samples;
    count = other->count;
    capacity = other->capacity;
    owns = true;
    other->owns = false;
}

void AudioData::Copy(AudioData* other, bool resize)
{
    Copy(other->samples, other->count, resize);
}

// Without resize the copy is cut to this block's capacity.
void AudioData::Copy(const float* p, int n, bool resize)
{
    if (resize && n != count)
        Allocate(n);
    n = std::min(std::max(n, 0), capacity);
    if (n > 0)
        std::memmove(samples, p, sizeof(float) * n);
    count = n;
}

void AudioData::SetCount(int n)
{
    count = std::min(std::max(n, 0), capacity);
}

// Walks a view along a longer buffer; the caller keeps it inside that buffer.
void AudioData::IncrementReference(int n)
{
    samples += n;
}

void AudioData::Silence()
{
    std::fill(samples, samples + count, 0.0f);
}

void AudioData::ApplyVolume(float gain)
{
    for (int i = 0; i < count; ++i)
        samples[i] *= gain;
}

void AudioData::Clip(float limit)
{
    for (int i = 0; i < count; ++i)
        samples[i] = std::min(limit, std::max(-limit, samples[i]));
}

// Adds the other block over this block's count, or over the other's when shorter.
void AudioData::Mix(const AudioData* other)
{
    const int n = std::min(count, other->count);
    const float* in = other->samples;
    for (int i = 0; i < n; ++i)
        samples[i] += in[i];
}

// A fade that completes within a quarter of the block; gain carries to the next block.
// The gain moves by the step per sample until it reaches 1 (up) or 0 (down) and then
// stays, so only the ramp needs the per-sample test.
void AudioData::Smooth(float& gain, bool up)
{
    if (count <= 0)
        return;
    const float step = 4.0f / count;
    float g = gain;
    int i = 0;
    for (; i < count && (up ? g < 1.0f : g > 0.0f); ++i)
    {
        g = up ? std::min(1.0f, g + step) : std::max(0.0f, g - step);
        samples[i] *= g;
    }
    if (g != 1.0f)
        for (; i < count; ++i)
            samples[i] *= g;
    gain = g;
}

// A test tone at 44100 Hz; offset is the phase in samples.
void AudioData::SineGenerator(int frequency, int offset)
{
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<float>(std::sin(2.0 * 3.1415 * (offset + i) * frequency / 44100.0));
}

}
