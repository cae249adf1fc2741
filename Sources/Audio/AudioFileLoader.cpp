/*
 * Runs one decoding at a time on a worker thread. The worker fills the result fields and then
 * raises a flag; Poll sees it, joins the thread and settles the state, and Install moves the
 * samples on.
 */
#include "Audio/AudioFileLoader.h"

namespace VokeriApplication
{

void AudioFileLoader::Start(const kivPath& path)
{
    // Must come first: assigning to a thread that is still joinable would end the program.
    Cancel();
    cancelled.store(false);
    finished.store(false);
    percent.store(0);
    state = State::kLoading;
    worker = std::thread(&AudioFileLoader::Work, this, path);
}

void AudioFileLoader::Cancel()
{
    cancelled.store(true);
    if (worker.joinable())
        worker.join();
    sound = AudioFilePlayerSndFile::Sound();
    error.clear();
    state = State::kIdle;
}

AudioFileLoader::State AudioFileLoader::Poll()
{
    if (state != State::kLoading || !finished.load())
        return state;
    worker.join();
    state = loaded ? State::kLoaded : State::kFailed;
    return state;
}

void AudioFileLoader::Install(AudioFilePlayerSndFile& player)
{
    if (state != State::kLoaded)
        return;
    player.Take(std::move(sound));
    state = State::kIdle;
}

// Worker thread.
void AudioFileLoader::Work(kivPath path)
{
    const auto onFill = [this](double done) {
        percent.store(static_cast<int>(done * 100), std::memory_order_relaxed);
        return !cancelled.load();
    };
    loaded = AudioFilePlayerSndFile::Read(path, sound, error, onFill);
    // Stored last, so that a Poll which sees it also sees the finished result.
    finished.store(true);
}

}
