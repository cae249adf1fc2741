// The sound windows' work against their time budgets: the player's mix of a file into
// the talk and onto the speaker per 512-frame block (against the block's 11.6 ms), one
// spectrum window repaint of the 32 bands of both taps on a 340 x 200 image (against the
// window's 1/15 s period), and the longest the UI thread stalls while the player loads a
// 10-minute 48 kHz file (against the whole load's time, which it stalled before).
#include "Audio/AudioFileLoader.h"
#include "Figures.h"
#include "Audio/PlayerHandler.h"
#include "Windows/Media/SpectrumWindow.h"
#include "kivPath.h"
#include "Audio/zunFFTHelper.h"

#include "../tests/Sources/Windows/Media/ImageSurface.h"
#include "../tests/support/TestSignals.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace VokeriApplication;

namespace
{
constexpr int kRate = 44100;
constexpr int kBlock = 512;
constexpr double kBlockNanoseconds = 1e9 * kBlock / kRate;
constexpr double kSpectrumPeriodNanoseconds = 1e9 / 15;

const std::vector<float>& Voice()
{
    static const std::vector<float> voice = TestSignals::SpeechLike(kRate, kBlock * 64);
    return voice;
}

// A mono WAV file of speech-like sound in the temporary folder, `seconds` long.
std::string VoiceFile(int seconds = 10, int rate = kRate)
{
    char pattern[] = "/tmp/vokeri-bench-XXXXXX.wav";
    const int descriptor = mkstemps(pattern, 4);
    close(descriptor);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(pattern, SFM_WRITE, &info);
    const std::vector<float> voice = TestSignals::SpeechLike(rate, rate);
    for (int second = 0; second < seconds; ++second)
        sf_writef_float(file, voice.data(), static_cast<sf_count_t>(voice.size()));
    sf_close(file);
    return pattern;
}

// The player window's part of a load on the UI thread, as its timer does it: the start,
// a poll every tick, and the samples handed to the player at the end. Measures the
// longest gap between two ticks (1 ms apart when nothing stalls) and the whole load.
struct LoadStall
{
    double longestGapMs = 0;
    double loadMs = 0;
};

LoadStall MeasureLoadStall()
{
    using Clock = std::chrono::steady_clock;
    const std::string path = VoiceFile(600, 48000);
    kivPath file(path.c_str());
    AudioFilePlayerSndFile player;
    AudioFileLoader loader;
    LoadStall stall;
    const auto start = Clock::now();
    auto lastTick = start;
    loader.Start(file);
    for (bool loading = true; loading;)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const AudioFileLoader::State state = loader.Poll();
        benchmark::DoNotOptimize(loader.GetPercent());
        if (state == AudioFileLoader::State::kLoaded)
            loader.Install(player);
        loading = state == AudioFileLoader::State::kLoading;
        const auto after = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(after - lastTick).count() - 1.0;
        stall.longestGapMs = std::max(stall.longestGapMs, gap);
        lastTick = after;
    }
    stall.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::remove(path.c_str());
    if (player.GetSamplesCount() == 0)
        std::fprintf(stderr, "the 10-minute file did not load: %s\n", loader.GetError().c_str());
    return stall;
}

void BM_PlayerMix(benchmark::State& state)
{
    PlayerHandler handler;
    const std::string path = VoiceFile();
    kivPath file(path.c_str());
    if (!handler.GetPlayer().Open(file))
        state.SkipWithError(handler.GetPlayer().GetError().c_str());
    std::remove(path.c_str());
    handler.SetMode(1); // talk over the file: every gain at work
    handler.SetPlaying(true);
    std::vector<float> mic(kBlock), out(kBlock);
    int block = 0;
    for (auto _ : state)
    {
        const float* voice = Voice().data() + (block++ % 64) * kBlock;
        std::copy(voice, voice + kBlock, mic.begin());
        std::copy(voice, voice + kBlock, out.begin());
        handler.PreMix(mic.data(), kBlock);
        handler.PostMix(out.data(), kBlock);
        benchmark::DoNotOptimize(out[kBlock - 1]);
    }
}

void BM_SpectrumRepaint(benchmark::State& state)
{
    zunFFTHelper input, output;
    input.Setup(kRate, SpectrumWindow::kBands, true, 500, 5000);
    output.Setup(kRate, SpectrumWindow::kBands, true, 500, 5000);
    ImageSurface surface(340, 200);
    const kivRect bounds(0, 0, 340, 200);
    int block = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const float* voice = Voice().data() + (block++ % 64) * kBlock;
        input.Process(voice, kBlock);
        output.Process(voice, kBlock);
        state.ResumeTiming();
        surface.Clear(); // the window's background
        SpectrumWindow::DrawBands(surface, bounds, bounds, input, output);
        benchmark::DoNotOptimize(surface.Pixel(11, 100));
    }
}
}

BENCHMARK(BM_PlayerMix);
BENCHMARK(BM_SpectrumRepaint);

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("player_mix_pct", 100 * TimeOf(times, "BM_PlayerMix") / kBlockNanoseconds, "%");
    PrintFigure("spectrum_frame_pct", 100 * TimeOf(times, "BM_SpectrumRepaint") / kSpectrumPeriodNanoseconds, "%");
    const LoadStall stall = MeasureLoadStall();
    PrintFigure("player_load_ui_stall_ms", stall.longestGapMs, "ms");
    PrintFigure("player_load_whole_ms", stall.loadMs, "ms");
    return 0;
}
