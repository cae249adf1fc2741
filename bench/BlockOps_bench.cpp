// The per-block work of the audio callback on one 512-frame device block.
#include "AudioBuffer.h"
#include "AudioLevel.h"
#include "Figures.h"

#include "TestSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Vokeri;

namespace
{
// Times eight operations on 512-frame blocks, each through one shared runner that hands a small
// lambda two prepared blocks of generated voice. Whatever an operation needs besides those blocks,
// such as a gain, a ring or a meter, is created before the timed loop and kept across its
// iterations. main reduces the results to the slowest operation's time and the meter's own.
constexpr int kBlock = 512;

struct Blocks
{
    // The vectors are declared before the AudioData members, so their samples exist when Reference
    // receives the pointers and are freed only after both members are destroyed.
    Blocks() : voice(TestSignals::SpeechLike(44100, kBlock)), other(TestSignals::SpeechLike(44100, kBlock, 2))
    {
        block.Reference(voice.data(), kBlock);
        mix.Reference(other.data(), kBlock);
    }
    std::vector<float> voice, other;
    AudioData block, mix;
};

template <typename Operation>
void RunBlockOperation(benchmark::State& state, Operation operation)
{
    // One pair of blocks serves the whole run, so an operation that changes its block finds its
    // own output there on the next pass.
    Blocks blocks;
    for (auto _ : state)
    {
        operation(blocks.block, blocks.mix);
        benchmark::DoNotOptimize(blocks.block.GetSamples()[kBlock - 1]);
        // Makes the compiler treat memory as read and changed here, so the stores to the other
        // samples cannot be dropped or merged between passes.
        benchmark::ClobberMemory();
    }
}

// Gains of 0.5 and 2 alternate exactly, so the samples never drift into denormals.
void BM_ApplyVolume(benchmark::State& state)
{
    float gain = 0.5f;
    RunBlockOperation(state, [&](AudioData& b, AudioData&) {
        b.ApplyVolume(gain);
        gain = 1.0f / gain;
    });
}

void BM_Clip(benchmark::State& state)
{
    RunBlockOperation(state, [](AudioData& b, AudioData&) { b.Clip(0.5f); });
}

void BM_Mix(benchmark::State& state)
{
    RunBlockOperation(state, [](AudioData& b, AudioData& m) { b.Mix(&m); });
}

// A fade in, then a fade out, from a fresh copy each time so the block stays audible;
// the time includes that copy.
void BM_Smooth(benchmark::State& state)
{
    bool up = false;
    float gain = 1.0f;
    RunBlockOperation(state, [&](AudioData& b, AudioData& m) {
        b.Copy(&m, false);
        b.Smooth(gain, up);
        up = !up;
    });
}

void BM_Copy(benchmark::State& state)
{
    RunBlockOperation(state, [](AudioData& b, AudioData& m) { b.Copy(&m, false); });
}

void BM_Silence(benchmark::State& state)
{
    RunBlockOperation(state, [](AudioData& b, AudioData&) { b.Silence(); });
}

void BM_RingPutGet(benchmark::State& state)
{
    // Each pass pairs one Put with one Get on this single ring.
    auto ring = std::make_unique<AudioBuffer>();
    RunBlockOperation(state, [&](AudioData& b, AudioData& m) {
        ring->Put(b);
        ring->Get(m, false);
    });
}

void BM_Measure(benchmark::State& state)
{
    AudioLevel meter;
    meter.SetSamplerate(44100);
    RunBlockOperation(state, [&](AudioData& b, AudioData&) { meter.Measure(b); });
    // Reading the level once after the loop keeps the measured results in use without adding to
    // the time.
    benchmark::DoNotOptimize(meter.GetLevel());
}
}

BENCHMARK(BM_ApplyVolume);
BENCHMARK(BM_Clip);
BENCHMARK(BM_Mix);
BENCHMARK(BM_Smooth);
BENCHMARK(BM_Copy);
BENCHMARK(BM_Silence);
BENCHMARK(BM_RingPutGet);
BENCHMARK(BM_Measure);

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    double worst = 0;
    // These names must match the registered benchmarks; one added above counts towards the worst
    // only if it is listed here too.
    for (const char* name :
         {"BM_ApplyVolume", "BM_Clip", "BM_Mix", "BM_Smooth", "BM_Copy", "BM_Silence", "BM_RingPutGet", "BM_Measure"})
        worst = std::max(worst, TimeOf(times, name));
    // The maximum, not the sum: times of 40, 90 and 300 ns would print 300.
    PrintFigure("block_ops_ns", worst, "ns");
    PrintFigure("meter_ns", TimeOf(times, "BM_Measure"), "ns");
    return 0;
}
