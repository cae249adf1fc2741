#pragma once
#include <atomic>
#include <mutex>

namespace Vokeri
{
class AudioBuffer;
class AudioCodec;

// The current voice codec, replaced while other threads may be using it. The engine
// thread encodes and decodes with it (and replaces it during a channel change); the
// audio thread only asks it for its frame size when a talk ends. A replaced codec is
// deleted only once no audio-thread reader holds it, so neither thread ever uses a
// freed codec.
class CodecSlot
{
public:
    CodecSlot() = default;
    ~CodecSlot();
    CodecSlot(const CodecSlot&) = delete;
    CodecSlot& operator=(const CodecSlot&) = delete;

    // UI thread before the engine thread runs, then the engine thread: takes over
    // `codec` (may be null) and deletes the previous one once the audio thread has let
    // go of it (it holds it for one call at most, so the wait is a few instructions).
    void Replace(AudioCodec* codec);
    // The thread that replaces the codec (the engine thread): the current codec, valid
    // until this thread replaces it. Null before the first Replace.
    AudioCodec* Get() const;
    // Audio thread: the current codec's frame size in samples, 0 without a codec.
    // Lock-free and allocation-free.
    int GetEncodeMinimalSamples(AudioBuffer* in) const;

private:
    // Written by the replacing thread, read by the engine and the audio thread.
    std::atomic<AudioCodec*> current{nullptr};
    // Written by the audio thread around its use, read by the replacing thread.
    mutable std::atomic<bool> audioUsing{false};
    // Serialises replacements in case two threads ever replace at once.
    std::mutex replacing;
};
} // namespace Vokeri
