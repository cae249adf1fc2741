// The loader's hand-over from its worker thread to the UI thread: results, failures and
// loads cancelled part-way, started again and again (TSan watches the hand-over).
#include "Audio/AudioFileLoader.h"

#include "TempFolder.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace VokeriApplication;

namespace
{
using State = AudioFileLoader::State;

kivPath PathOf(const std::string& file)
{
    kivPath path;
    path.FromSystemPath(file.c_str());
    return path;
}

// Polls as the window's timer does until the load has ended.
State Finish(AudioFileLoader& loader)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    State state = loader.Poll();
    while (state == State::kLoading && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state = loader.Poll();
    }
    return state;
}

// One minute at 8000 Hz: its conversion runs long enough to be cancelled part-way.
std::string WriteSlowFile(TempFolder& folder)
{
    std::vector<int16_t> samples(60 * 8000, 500);
    const std::string path = folder / "slow.wav";
    TempFolder::WriteFile(path, WaveBytes::Riff(WaveBytes::Format(1, 1, 8000, 16000, 16) +
                                                WaveBytes::Chunk("data", WaveBytes::Samples(samples))));
    return path;
}
} // namespace

TEST(AudioFileLoaderThreads, ALoadEndsInSamplesForThePlayerOrInTheReason)
{
    TempFolder folder;
    const std::string good = folder / "good.wav";
    const std::string bad = folder / "bad.wav";
    TempFolder::WriteFile(good, WaveBytes::MonoFile(std::vector<int16_t>(5000, 1200)));
    TempFolder::WriteFile(bad, "not a sound at all");
    AudioFileLoader loader;
    AudioFilePlayerSndFile player;

    loader.Start(PathOf(good));
    ASSERT_EQ(Finish(loader), State::kLoaded);
    EXPECT_EQ(loader.GetPercent(), 100);
    loader.Install(player);
    EXPECT_EQ(loader.Poll(), State::kIdle);
    EXPECT_EQ(player.GetSamplesCount(), 5000u);
    EXPECT_NEAR(*static_cast<const int16_t*>(player.GetData()), 1200, 1);

    for (const std::string& file : {bad, folder / "missing.wav"})
    {
        loader.Start(PathOf(file));
        ASSERT_EQ(Finish(loader), State::kFailed) << file;
        EXPECT_NE(loader.GetError().find(file), std::string::npos) << loader.GetError();
    }
}

TEST(AudioFileLoaderThreads, LoadsCancelledPartWayLeaveNothingBehind)
{
    TempFolder folder;
    const std::string slow = WriteSlowFile(folder);
    const std::string quick = folder / "quick.wav";
    TempFolder::WriteFile(quick, WaveBytes::MonoFile(std::vector<int16_t>(800, -300)));
    AudioFileLoader loader;
    for (int round = 0; round < 20; ++round)
    {
        loader.Start(PathOf(slow));
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 4));
        if (round % 2)
            loader.Cancel();
        else
            loader.Start(PathOf(quick)); // a new choice cancels the load under way
    }
    loader.Start(PathOf(slow));
    loader.Start(PathOf(quick));
    ASSERT_EQ(Finish(loader), State::kLoaded) << "the last choice loads";
    AudioFilePlayerSndFile player;
    loader.Install(player);
    EXPECT_EQ(player.GetSamplesCount(), 800u);
    loader.Start(PathOf(slow)); // the destructor cancels this one
}
