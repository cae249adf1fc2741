#pragma once

namespace Vokeri
{

// A block of mono float samples (nominally within -1..1). Either owns its samples or
// is a view into memory owned elsewhere. Owners size a block once and then change
// only its count (SetCount) or make it a view (Reference), so the operations used in
// the audio callback never allocate.
class AudioData
{
public:
    AudioData() = default;
    virtual ~AudioData();
    AudioData(const AudioData&) = delete;
    AudioData& operator=(const AudioData&) = delete;

    // Allocating operations (set-up time only).
    void New(int n);  // n zeroed samples
    void Grow(int n); // n samples, content undefined
    void Destroy();
    void Own(AudioData* other);
    void Copy(AudioData* other, bool resize);
    void Copy(const float* p, int n, bool resize);

    void Reference(float* p, int n);
    void Reference(AudioData* other);

    // Real-time operations: no allocation.
    void SetCount(int n); // clamped to 0..capacity
    void IncrementReference(int n);
    void Silence();
    void ApplyVolume(float gain);
    void Clip(float limit);
    void Mix(const AudioData* other);
    void Smooth(float& gain, bool up);
    void SineGenerator(int frequency, int offset);

    float* GetSamples() const { return samples; }
    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }
    bool IsOwner() const { return owns; }

private:
    void Release();
    void Allocate(int n);

    bool owns = false;
    float* samples = nullptr;
    int count = 0;
    int capacity = 0;
};

}
