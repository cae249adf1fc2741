// The sound windows' work against their time budgets: the player's mix of a file into
// the talk and onto the speaker per 512-frame block (against the block's 11.6 ms), and
// one spectrum window repaint of the 32 bands of both taps on a 340 x 200 image
// (against the window's 1/15 s period).
#include "Figures.h"
#include "PlayerHandler.h"
#include "SpectrumWindow.h"
#include "kivPath.h"
#include "zunFFTHelper.h"

#include "../tests/Sources/Windows/Media/ImageSurface.h"
#include "../tests/support/TestSignals.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// A 10-second mono WAV file of speech-like sound in the temporary folder.
std::string VoiceFile()
{
    char pattern[] = "/tmp/vokeri-bench-XXXXXX.wav";
    const int descriptor = mkstemps(pattern, 4);
    close(descriptor);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(pattern, SFM_WRITE, &info);
    for (int second = 0; second < 10; ++second)
        sf_writef_float(file, Voice().data(), static_cast<sf_count_t>(Voice().size()));
    sf_close(file);
    return pattern;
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
    return 0;
}
