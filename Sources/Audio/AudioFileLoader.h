#pragma once

#include "Audio/AudioFilePlayerSndFile.h"
#include "kivPath.h"

#include <atomic>
#include <string>
#include <thread>

namespace VokeriApplication
{

// Reads and decodes one sound file on a worker thread, so the window that asked stays
// usable while a long file converts; the player takes the samples once they are ready.
// Start, Cancel, Poll and Install run on the UI thread; the worker touches only what
// it was given and the fields marked below.
class AudioFileLoader
{
public:
    enum class State
    {
        kIdle,    // nothing asked, or the last result handed on
        kLoading, // the worker runs
        kLoaded,  // samples wait for Install
        kFailed,  // GetError says why
    };

    AudioFileLoader() = default;
    ~AudioFileLoader() { Cancel(); }
    AudioFileLoader(const AudioFileLoader&) = delete;
    AudioFileLoader& operator=(const AudioFileLoader&) = delete;

    // Cancels any load under way and starts loading the file.
    void Start(const kivPath& path);
    // Stops the load under way and drops its result; returns once the worker has ended
    // (it stops within one fill of the decoder).
    void Cancel();
    // The load's state, taking over the worker's result once it has ended.
    State Poll();
    bool IsLoading() const { return state == State::kLoading; }
    // 0 to 100: how much of the file is decoded.
    int GetPercent() const { return percent.load(std::memory_order_relaxed); }
    // In kLoaded: the player takes the samples (without a copy); the loader is idle
    // again. The player must not be mixing (PlayerHandler::SafeStop).
    void Install(AudioFilePlayerSndFile& player);
    const std::string& GetError() const { return error; }

private:
    void Work(kivPath path);

    State state = State::kIdle; // UI thread
    std::thread worker;
    // Written by the worker until it sets `finished`, then read by the UI thread.
    AudioFilePlayerSndFile::Sound sound;
    std::string error;
    bool loaded = false;
    // Worker writes, UI reads.
    std::atomic<bool> finished{false};
    std::atomic<int> percent{0};
    // UI writes, worker reads.
    std::atomic<bool> cancelled{false};
};

}
