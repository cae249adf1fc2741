#pragma once

#include "Audio/AudioFilePlayerSndFile.h"

#include <atomic>
#include <memory>
#include <vector>

namespace VokeriApplication
{

// Mixes the player's sound around the engine in the audio callback: into the
// microphone block before the engine (PreMix), onto the speaker block after it
// (PostMix). The player window sets the flags, seek, gains and mode on the main thread.
class PlayerHandler
{
public:
    enum Gain
    {
        kSend = 0,       // the file into the talk
        kMonitor = 1,    // the file on the local speaker
        kMicrophone = 2, // the microphone under the file
    };
    static constexpr int kModes = 2; // 0: the file replaces the microphone, 1: talk over it
    static constexpr int kScratchSamples = 44100;
    // The longest SafeStop waits for a mix in progress (which takes microseconds).
    static constexpr int kSafeStopMilliseconds = 500;

    PlayerHandler();
    virtual ~PlayerHandler() = default;

    AudioFilePlayerSndFile& GetPlayer() { return *player; }

    // Audio thread. Blocks longer than kScratchSamples mix the file into their start only.
    void PreMix(float* mic, int n);
    void PostMix(float* out, int n);

    // Main thread: turns playing off and returns once no mix uses the player, so the
    // file can change. Returns at once when no mix is running (or no stream is open).
    void SafeStop();

    void SetPlaying(bool on) { playing.store(on); }
    bool IsPlaying() const { return playing.load(); }
    // Applied by the next PreMix; -1 for none. While not playing the window sets the
    // position on the player itself.
    void SetPendingSeek(long samples) { pendingSeek.store(samples); }
    void SetMode(int m) { mode.store(m == 1 ? 1 : 0); }
    int GetMode() const { return mode.load(); }
    // The gain of the current mode.
    void SetGain(Gain which, float value) { gains[mode.load()][which].store(value); }
    float GetGain(Gain which) const { return gains[mode.load()][which].load(); }
    void SetFileLength(long samples) { fileLength = samples; }
    long GetFileLength() const { return fileLength; }

private:
    void TakeSeek();
    float GainNow(int m, Gain which) const { return gains[m][which].load(std::memory_order_relaxed); }

    std::unique_ptr<AudioFilePlayerSndFile> player;
    // Written by the main thread, read by the audio thread. (The audio thread also
    // takes the pending seek.)
    std::atomic<bool> playing{false};
    std::atomic<long> pendingSeek{-1};
    std::atomic<int> mode{0};
    std::atomic<float> gains[kModes][3];
    // Written by the audio thread while PreMix reads the player, read by SafeStop.
    // With playing, a sequentially consistent pair: either PreMix sees playing off, or
    // SafeStop sees the mix and waits for it.
    std::atomic<bool> mixing{false};
    // Audio thread only: the file's block of the current callback, and playing as the
    // last PreMix saw it.
    std::vector<float> scratch;
    bool wasPlaying = false;
    long fileLength = 0; // main thread only
};

}
