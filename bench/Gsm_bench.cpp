// Codec 9 against calling libgsm directly on the same 60 s of voice-like samples.
// Both sides convert between float and 16-bit samples; ours also moves the samples
// through its rings as the engine does: encode takes from a ring, decode appends to one.
#include "AudioCodec_Gsm.h"
#include "Figures.h"

#include "TestSignals.h"

#include <benchmark/benchmark.h>
#include <gsm.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

using namespace Vokeri;

namespace
{
constexpr int kFrameSamples = 160;
constexpr int kFrames = 60 * 8000 / kFrameSamples;

const std::vector<float>& Voice()
{
    static const std::vector<float> voice = TestSignals::SpeechLike(8000, kFrames * kFrameSamples);
    return voice;
}

const std::vector<gsm_byte>& Frames()
{
    static const std::vector<gsm_byte> frames = [] {
        std::vector<gsm_byte> out(kFrames * 33);
        gsm state = gsm_create();
        gsm_signal pcm[kFrameSamples];
        for (int f = 0; f < kFrames; ++f)
        {
            for (int i = 0; i < kFrameSamples; ++i)
                pcm[i] = static_cast<gsm_signal>(Voice()[f * kFrameSamples + i] * 32767.0f);
            gsm_encode(state, pcm, &out[f * 33]);
        }
        gsm_destroy(state);
        return out;
    }();
    return frames;
}

// The two sides of one comparison, frame by frame.
struct EncodeSides
{
    EncodeSides() : ring(std::make_unique<AudioBuffer>()), raw(gsm_create()) { std::memset(&frame, 0, sizeof frame); }
    ~EncodeSides() { gsm_destroy(raw); }

    // The microphone side fills the ring before the timed part.
    void Prepare(const float* samples) { ring->Put(samples, kFrameSamples); }
    void Ours(const float*)
    {
        codec.Encode(ring.get(), &frame);
        benchmark::DoNotOptimize(frame.payload[0]);
    }
    void Libgsm(const float* samples)
    {
        for (int i = 0; i < kFrameSamples; ++i)
            pcm[i] = static_cast<gsm_signal>(samples[i] * 32767.0f);
        gsm_encode(raw, pcm, rawFrame);
        benchmark::DoNotOptimize(rawFrame[0]);
    }

    AudioCodec_Gsm codec;
    std::unique_ptr<AudioBuffer> ring;
    tTransmissionData frame;
    gsm raw;
    gsm_signal pcm[kFrameSamples];
    gsm_frame rawFrame;
};

struct DecodeSides
{
    DecodeSides() : ring(std::make_unique<AudioBuffer>()), raw(gsm_create())
    {
        std::memset(&frame, 0, sizeof frame);
        frame.length = 33;
    }
    ~DecodeSides() { gsm_destroy(raw); }

    void Prepare(const gsm_byte*) {}
    void Ours(const gsm_byte* bytes)
    {
        std::memcpy(frame.payload, bytes, 33);
        codec.Decode(&frame, ring.get());
        ring->Flush(); // reading the ring is the audio thread's work
    }
    void Libgsm(const gsm_byte* bytes)
    {
        std::memcpy(rawFrame, bytes, 33);
        gsm_decode(raw, rawFrame, pcm);
        for (int i = 0; i < kFrameSamples; ++i)
            out[i] = pcm[i] / 32767.0f;
        benchmark::DoNotOptimize(out[0]);
    }

    AudioCodec_Gsm codec;
    std::unique_ptr<AudioBuffer> ring;
    tTransmissionData frame;
    gsm raw;
    gsm_frame rawFrame;
    gsm_signal pcm[kFrameSamples];
    float out[kFrameSamples];
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Totals of both sides over every paired run, in seconds.
struct PairedTotals
{
    double ours = 0;
    double libgsm = 0;
};

// Each iteration codes the 60 s with both sides, alternating frame by frame (and which
// side goes first), so both see the same machine load. The benchmark reports our time;
// the totals give the ratio.
template <typename Sides, typename Input>
void RunPaired(benchmark::State& state, PairedTotals& totals, Input input)
{
    Sides sides;
    for (auto _ : state)
    {
        double ours = 0;
        for (int f = 0; f < kFrames; ++f)
        {
            sides.Prepare(input(f));
            const bool oursFirst = f % 2 == 1;
            const auto t0 = std::chrono::steady_clock::now();
            oursFirst ? sides.Ours(input(f)) : sides.Libgsm(input(f));
            const auto t1 = std::chrono::steady_clock::now();
            oursFirst ? sides.Libgsm(input(f)) : sides.Ours(input(f));
            const auto t2 = std::chrono::steady_clock::now();
            ours += oursFirst ? Seconds(t0, t1) : Seconds(t1, t2);
            totals.libgsm += oursFirst ? Seconds(t1, t2) : Seconds(t0, t1);
        }
        totals.ours += ours;
        state.SetIterationTime(ours);
    }
}

PairedTotals encodeTotals, decodeTotals;

void BM_GsmEncodePaired(benchmark::State& state)
{
    RunPaired<EncodeSides>(state, encodeTotals, [](int f) { return Voice().data() + f * kFrameSamples; });
}

void BM_GsmDecodePaired(benchmark::State& state)
{
    RunPaired<DecodeSides>(state, decodeTotals, [](int f) { return Frames().data() + f * 33; });
}
}

BENCHMARK(BM_GsmEncodePaired)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsmDecodePaired)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    Frames();
    RunBenchmarks(argc, argv);
    // Speed, ours over plain libgsm, from the paired totals: above 1 means the
    // wrapper is faster.
    PrintFigure("gsm_encode_vs_libgsm", encodeTotals.libgsm / encodeTotals.ours, "x");
    PrintFigure("gsm_decode_vs_libgsm", decodeTotals.libgsm / decodeTotals.ours, "x");
    return 0;
}
