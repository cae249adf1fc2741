#include "AudioBuffer.h"

#include <algorithm>
#include <cstring>

namespace Vokeri
{

AudioBuffer::AudioBuffer() : ring(new float[kSize]())
{
}

AudioBuffer::~AudioBuffer()
{
    delete[] ring;
}

// Stores n samples at the write counter with store(destination, offset, count), in
// at most two runs around the end of the ring, then publishes them.
template <typename Store>
bool AudioBuffer::Append(unsigned int n, Store store)
{
    const int64_t written = absWritten.load(std::memory_order_relaxed);
    const int64_t queued = written - absRead.load(std::memory_order_acquire);
    if (n == 0 || queued + n >= kSize)
        return false;
    const unsigned int slot = static_cast<unsigned int>(written % kSize);
    const unsigned int first = std::min(n, static_cast<unsigned int>(kSize) - slot);
    store(ring + slot, 0u, first);
    store(ring, first, n - first);
    absWritten.store(written + n, std::memory_order_release);
    return true;
}

bool AudioBuffer::Put(const float* p, unsigned int n)
{
    return Append(n, [p](float* to, unsigned int offset, unsigned int count) {
        std::memcpy(to, p + offset, sizeof(float) * count);
    });
}

bool AudioBuffer::FillSilence(int n)
{
    if (n <= 0)
        return false;
    return Append(static_cast<unsigned int>(n),
                  [](float* to, unsigned int, unsigned int count) { std::fill(to, to + count, 0.0f); });
}

void AudioBuffer::ReadAt(int64_t from, float* out, unsigned int n) const
{
    const unsigned int slot = static_cast<unsigned int>(from % kSize);
    const unsigned int first = std::min(n, static_cast<unsigned int>(kSize) - slot);
    std::memcpy(out, ring + slot, sizeof(float) * first);
    std::memcpy(out + first, ring, sizeof(float) * (n - first));
}

void AudioBuffer::Consume(float* out, unsigned int n)
{
    const int64_t read = absRead.load(std::memory_order_relaxed);
    ReadAt(read, out, n);
    absRead.store(read + n, std::memory_order_release);
}

void AudioBuffer::SetAbsRead(int64_t value)
{
    absRead.store(value, std::memory_order_release);
}

bool AudioBuffer::Get(float* out, unsigned int n, bool allowPartial)
{
    const int64_t queued = GetAvailable();
    if (queued < 1)
        return false;
    if (queued >= n)
    {
        Consume(out, n);
        return true;
    }
    if (!allowPartial && !incompleteGood.load(std::memory_order_relaxed))
        return false;
    const unsigned int have = static_cast<unsigned int>(queued);
    Consume(out, have);
    std::fill(out + have, out + n, 0.0f);
    incompleteGood.store(false, std::memory_order_relaxed);
    return true;
}

bool AudioBuffer::Put(AudioData& block)
{
    return Put(block.GetSamples(), static_cast<unsigned int>(block.GetCount()));
}

bool AudioBuffer::Get(AudioData& block, bool allowPartial)
{
    return Get(block.GetSamples(), static_cast<unsigned int>(block.GetCount()), allowPartial);
}

int64_t AudioBuffer::GetAvailable() const
{
    return absWritten.load(std::memory_order_acquire) - absRead.load(std::memory_order_acquire);
}

void AudioBuffer::IncompleteGoodTrigger()
{
    incompleteGood.store(true, std::memory_order_relaxed);
}

int64_t AudioBuffer::GetAbsWritten() const
{
    return absWritten.load(std::memory_order_acquire);
}

int64_t AudioBuffer::GetAbsRead() const
{
    return absRead.load(std::memory_order_acquire);
}

void AudioBuffer::Flush()
{
    SetAbsRead(absWritten.load(std::memory_order_acquire));
}

float AudioBuffer::GetPreloadLevel() const
{
    return 0.0f;
}

void AudioBuffer::FlushLoaded()
{
}

void AudioBuffer::Reset()
{
    absRead.store(0, std::memory_order_release);
    absWritten.store(0, std::memory_order_release);
}

bool AudioBufferTrigStream::Get(float* out, unsigned int n, bool allowPartial)
{
    DropBeyondBound();
    const int64_t queued = GetAvailable();
    if (preloading && queued > kPreload)
        preloading = false;
    else if (!preloading && queued == 0)
        preloading = true;
    if (preloading)
        return false;
    return AudioBuffer::Get(out, n, allowPartial);
}

// Reader thread: the reader alone moves the read counter, so the writer never sees it
// pass what it wrote.
void AudioBufferTrigStream::DropBeyondBound()
{
    const int64_t written = GetAbsWritten();
    if (written - GetAbsRead() > kMostQueued)
        SetAbsRead(written - kMostQueued);
}

float AudioBufferTrigStream::GetPreloadLevel() const
{
    return std::min(1.0f, static_cast<float>(GetAvailable()) / kPreload);
}

void AudioBufferTrigStream::FlushLoaded()
{
    preloading = false;
}

bool AudioBufferTrail::Put(AudioData& block)
{
    SetAbsRead(GetAbsWritten());
    return AudioBuffer::Put(block);
}

bool AudioBufferTrail::Get(float* out, unsigned int n, bool)
{
    const int64_t written = GetAbsWritten();
    if (n > static_cast<unsigned int>(kSize) || written - n < 1)
        return false;
    ReadAt(written - n, out, n);
    return true;
}

}
