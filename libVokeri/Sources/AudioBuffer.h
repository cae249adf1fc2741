#pragma once

#include "AudioData.h"

#include <atomic>
#include <cstdint>

namespace Vokeri
{

// A lock-free ring of float samples with one writing and one reading thread.
// The absolute counters only grow (64-bit: they never wrap within a run); a sample's
// slot is its absolute position modulo the size. Queued = written - read, always
// below the size. Everything but the constructor is real-time safe.
class AudioBuffer
{
public:
    static constexpr int kSize = 441000; // slots; at most kSize - 1 samples queued

    AudioBuffer();
    virtual ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Writer thread. All or nothing: a block that would fill the ring, or an empty
    // one, is dropped; returns whether it was written.
    virtual bool Put(const float* p, unsigned int n);
    // Reader thread. Returns whether out was filled: a full block, or, with
    // allowPartial (or once after IncompleteGoodTrigger), what is queued followed by
    // zeros. An empty ring, or a short one without permission, consumes nothing.
    virtual bool Get(float* out, unsigned int n, bool allowPartial);
    virtual bool Put(AudioData& block);
    virtual bool Get(AudioData& block, bool allowPartial);
    int64_t GetAvailable() const;
    void IncompleteGoodTrigger();
    int64_t GetAbsWritten() const;
    int64_t GetAbsRead() const;
    bool FillSilence(int n); // writer thread, same rule as Put
    void Flush();            // reader thread: drops everything queued
    virtual float GetPreloadLevel() const;
    virtual void FlushLoaded();
    void Reset(); // both counters 0; called by the writer

    // Nominal rate of the samples (8000 or the device rate); informative only.
    void SetSampleRate(int rate) { sampleRate = rate; }
    int GetSampleRate() const { return sampleRate; }

protected:
    // Copies n samples from absolute position `from` without moving any counter.
    void ReadAt(int64_t from, float* out, unsigned int n) const;
    void Consume(float* out, unsigned int n);
    void SetAbsRead(int64_t value);

private:
    template <typename Store>
    bool Append(unsigned int n, Store store);

    float* ring;
    int sampleRate = 44100;
    std::atomic<int64_t> absWritten{0};      // written by the writer, read by both
    std::atomic<int64_t> absRead{0};         // written by the reader, read by both
    std::atomic<bool> incompleteGood{false}; // set by anyone, cleared by the reader
};

// The received-audio ring: after running dry it holds back until it has a jitter
// reserve of more than kPreload samples (0.5 s at 8000 Hz), or until FlushLoaded.
// It never plays further behind live than kMostQueued samples (2.5 s at 8000 Hz):
// what a stalled link delivers at once beyond that is dropped, oldest first, so that
// old speech is never played as if live.
class AudioBufferTrigStream : public AudioBuffer
{
public:
    static constexpr int kPreload = 4000;
    static constexpr int kMostQueued = kPreload + 16000;

    using AudioBuffer::Get;
    bool Get(float* out, unsigned int n, bool allowPartial) override;
    float GetPreloadLevel() const override;
    void FlushLoaded() override; // any thread: play what is held now
    void StartPreload() { preloading = true; }
    bool IsPreloading() const { return preloading; }

private:
    void DropBeyondBound();

    std::atomic<bool> preloading{false}; // written by the reader and by FlushLoaded's caller
};

// The recent past of one stream, written and read on the same thread: Put never
// fails for lack of room, and Get copies the newest samples without consuming them.
class AudioBufferTrail : public AudioBuffer
{
public:
    using AudioBuffer::Get;
    using AudioBuffer::Put;
    bool Put(AudioData& block) override;
    // The n samples that end at the write counter; false until more than n samples
    // were ever written (or when n exceeds the ring).
    bool Get(float* out, unsigned int n, bool allowPartial) override;
};

}
