// The player window changes the file while the audio thread mixes: SafeStop must make
// the change safe.
#include "Audio/AudioFilePlayerSndFile.h"
#include "Audio/PlayerHandler.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace VokeriApplication;

namespace
{

// The value each file's constant sound mixes in (mode 0: send 1.0 plus monitor 0.5).
float MixedValue(const std::string& file)
{
    // A separate player opens the file, so the expected value is known before the handler and the
    // audio thread touch it.
    AudioFilePlayerSndFile player;
    kivPath path(file.c_str());
    EXPECT_TRUE(player.Open(path));
    return *static_cast<const int16_t*>(player.GetData()) / 32767.0f * 1.5f;
}

TEST(PlayerHandlerThreads, SafeStopLetsTheMainThreadReplaceTheFileUnderARunningMix)
{
    TempFolder folder;
    const std::string files[2] = {folder / "a.wav", folder / "b.wav"};
    TempFolder::WriteFile(files[0], WaveBytes::MonoFile(std::vector<int16_t>(3000, 1000)));
    // The two files differ in sign and length, so a block mixed from both shows. At 700 samples
    // this one wraps inside many of the 512-sample blocks.
    TempFolder::WriteFile(files[1], WaveBytes::MonoFile(std::vector<int16_t>(700, -2000)));
    const float expected[2] = {MixedValue(files[0]), MixedValue(files[1])};
    PlayerHandler handler;
    // Without looping, a file ending inside a block would leave it partly silent, and it would be
    // counted as wrong.
    handler.GetPlayer().SetLooped(true);
    std::atomic<bool> running{true};
    std::atomic<long> blocks{0};
    std::atomic<long> wrongBlocks{0};
    // Plays the part of the audio callback, mixing without a pause and with no lock of its own.
    std::thread audio([&] {
        std::vector<float> block(512);
        while (running.load())
        {
            std::fill(block.begin(), block.end(), 0.0f);
            handler.PreMix(block.data(), 512);
            handler.PostMix(block.data(), 512);
            // A block comes whole from one file, or from none.
            const float first = block[0];
            // Zero is accepted because blocks mixed between SafeStop and SetPlaying stay silent.
            const bool known = first == 0.0f || first == expected[0] || first == expected[1];
            if (!known || std::count(block.begin(), block.end(), first) != 512)
                wrongBlocks.fetch_add(1);
            blocks.fetch_add(1);
        }
    });
    for (int round = 0; round < 200; ++round)
    {
        // The order matters: SafeStop must return before Open replaces the samples the mix reads,
        // and playing resumes once the new file is in place.
        handler.SafeStop();
        kivPath path(files[round % 2].c_str());
        ASSERT_TRUE(handler.GetPlayer().Open(path));
        handler.SetPlaying(true);
        const long seen = blocks.load();
        // The first block counted may have begun before SetPlaying; the second began after it, so
        // each round mixes the new file at least once.
        while (blocks.load() < seen + 2)
            std::this_thread::yield();
    }
    // Must come before join, since the audio loop ends on this flag alone.
    running.store(false);
    audio.join();
    EXPECT_EQ(wrongBlocks.load(), 0);
}

}
