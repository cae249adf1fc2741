#pragma once
#include <atomic>

namespace Vokeri
{
class IClientAudioDelegate;

// The audio tap, handed from the UI thread to the audio thread. Set returns only once
// the audio thread has left the tap it replaced, so the caller may destroy that tap at
// once. The audio side takes no lock and makes no system call: it marks its passes
// through the slot on a counter, and Set waits for a pass under way to end.
class AudioTapSlot
{
public:
    // UI thread: installs `tap` (null: none) and waits until no pass that may hold the
    // previous tap is under way (one audio block's work at most).
    void Set(IClientAudioDelegate* tap);

    // Audio thread: the tap for this pass (may be null), valid until Leave.
    IClientAudioDelegate* Enter();
    void Leave();

private:
    // UI writes, audio reads.
    std::atomic<IClientAudioDelegate*> current{nullptr};
    // Audio writes, UI reads: odd while the audio thread is inside a pass. Sequentially
    // consistent with `current`, so a pass that began before Set stored the new tap is
    // seen by Set's wait, and one that begins after loads the new tap.
    std::atomic<unsigned> passes{0};
};

// Audio thread: one pass through the slot for the scope's life.
class AudioTapPass
{
public:
    explicit AudioTapPass(AudioTapSlot& slot) : slot(slot), tap(slot.Enter()) {}
    ~AudioTapPass() { slot.Leave(); }
    AudioTapPass(const AudioTapPass&) = delete;
    AudioTapPass& operator=(const AudioTapPass&) = delete;

    IClientAudioDelegate* Tap() const { return tap; }

private:
    AudioTapSlot& slot;
    IClientAudioDelegate* const tap;
};
} // namespace Vokeri
