/*
 * Mixes a file player's sound into a stream in two halves. PreMix fetches a block of the file and
 * blends it into the microphone; PostMix then adds that same block to the speaker's samples at a
 * gain of its own. PostMix relies on what the preceding PreMix left behind, so the two run in that
 * order with the same count.
 */
#include "Audio/PlayerHandler.h"

#include "Audio/AudioFilePlayerSndFile.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace VokeriApplication
{

PlayerHandler::PlayerHandler() : player(std::make_unique<AudioFilePlayerSndFile>()), scratch(kScratchSamples)
{
    const float initial[kModes][3] = {{1.0f, 0.5f, 0.0f}, {0.2f, 0.1f, 1.0f}};
    for (int m = 0; m < kModes; ++m)
        for (int g = 0; g < 3; ++g)
            gains[m][g].store(initial[m][g]);
}

// Audio thread.
void PlayerHandler::PreMix(float* mic, int n)
{
    // Raised before `playing` is read, while SafeStop clears `playing` before it reads `mixing`:
    // either this block sees the stop or SafeStop sees the block and waits.
    mixing.store(true);
    TakeSeek();
    wasPlaying = playing.load();
    const int k = std::clamp(n, 0, kScratchSamples);
    if (wasPlaying)
    {
        std::fill(scratch.begin(), scratch.begin() + k, 0.0f);
        player->AddSamples(scratch.data(), static_cast<unsigned long>(k));
    }
    mixing.store(false);
    if (!wasPlaying)
        return;
    const int m = mode.load(std::memory_order_relaxed);
    const float send = GainNow(m, kSend);
    const float microphone = GainNow(m, kMicrophone);
    for (int i = 0; i < k; ++i)
        mic[i] = microphone * mic[i] + send * scratch[i];
}

// Audio thread.
void PlayerHandler::TakeSeek()
{
    // The exchange takes the request and clears it in one step, so each seek is applied once, even
    // while paused.
    const long seek = pendingSeek.exchange(-1);
    if (seek >= 0)
        player->SetPlaybackPos(static_cast<unsigned long>(seek));
}

// Audio thread.
void PlayerHandler::PostMix(float* out, int n)
{
    if (wasPlaying)
    {
        const float monitor = GainNow(mode.load(std::memory_order_relaxed), kMonitor);
        const int k = std::clamp(n, 0, kScratchSamples);
        for (int i = 0; i < k; ++i)
            out[i] += monitor * scratch[i];
    }
}

void PlayerHandler::SafeStop()
{
    playing.store(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSafeStopMilliseconds);
    while (mixing.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

}
