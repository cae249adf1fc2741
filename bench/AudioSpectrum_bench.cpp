// The spectrum taps' work per 512-frame block against FFTW's transform of the same size,
// and the file player's decode-and-convert of a 3-minute file.
#include "Audio/AudioFileDecoder.h"
#include "Figures.h"
#include "Audio/zunFFTHelper.h"

#include "TestSignals.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <sndfile.h>

#include <cstring>
#include <string>
#include <vector>

using namespace VokeriApplication;

namespace
{

// Times three pieces of audio work and relates each to a yardstick: the spectrum taps to the
// real-time length of one block, the program's own transform to FFTW's, and file decoding to the
// file's playing time. The transform benchmarks step through the same 64 blocks of generated
// voice, so their times compare directly. The decoder's input is a FLAC encoded in memory, so no
// disk access is measured. main runs the benchmarks first, then looks their times up by name to
// form the ratios.
constexpr int kRate = 44100;
constexpr int kBlock = 512;
// 512 frames at 44100 Hz last about 11.61 ms, or 11 609 977 ns: the time one block may take in
// real time.
constexpr double kBlockNanoseconds = 1e9 * kBlock / kRate;
constexpr int kFileSeconds = 180;

const std::vector<float>& Voice()
{
    static const std::vector<float> voice = TestSignals::SpeechLike(kRate, kBlock * 64);
    return voice;
}

// The stream's two taps (input and output): two transforms and two sets of bars.
void BM_SpectrumTaps(benchmark::State& state)
{
    zunFFTHelper taps[2];
    for (zunFFTHelper& tap : taps)
    {
        tap.Setup(kRate, 32, true, 500, 5000);
        tap.Reserve(kBlock);
    }
    int block = 0;
    for (auto _ : state)
    {
        // The index wraps after 64 blocks, the length of Voice: block 65 starts at sample 512
        // again.
        const float* samples = Voice().data() + (block++ % 64) * kBlock;
        taps[0].Process(samples, kBlock);
        taps[1].Process(samples, kBlock);
        benchmark::DoNotOptimize(taps[1].GetBar(3));
    }
}

void BM_OurTwoTransforms(benchmark::State& state)
{
    zunFFT transforms[2];
    int block = 0;
    for (auto _ : state)
    {
        const float* samples = Voice().data() + (block++ % 64) * kBlock;
        // Transforms only, with no bars, so that the work matches what the FFTW benchmark does.
        transforms[0].ProcessSignal(kRate, kBlock, samples);
        transforms[1].ProcessSignal(kRate, kBlock, samples);
        benchmark::DoNotOptimize(transforms[1].GetLargestMagnitude());
    }
}

// The same complex 512-point transform of a real block, twice.
void BM_FftwTwoTransforms(benchmark::State& state)
{
    fftw_complex* in = fftw_alloc_complex(kBlock);
    fftw_complex* out = fftw_alloc_complex(kBlock);
    // FFTW_MEASURE overwrites both arrays while it plans, so the plan must come before any input
    // is filled in.
    fftw_plan plan = fftw_plan_dft_1d(kBlock, in, out, FFTW_FORWARD, FFTW_MEASURE);
    int block = 0;
    for (auto _ : state)
    {
        const float* samples = Voice().data() + (block++ % 64) * kBlock;
        for (int copy = 0; copy < 2; ++copy)
        {
            for (int i = 0; i < kBlock; ++i)
            {
                // Filling the input is part of the timed work, once for each of the two
                // transforms.
                in[i][0] = samples[i];
                in[i][1] = 0;
            }
            fftw_execute(plan);
            benchmark::DoNotOptimize(out[1][0]);
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

// A 3-minute stereo FLAC at 48000 Hz, in memory.
struct MemorySink
{
    std::string bytes;
    sf_count_t at = 0;
};

std::string ThreeMinuteFlac()
{
    MemorySink sink;
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return static_cast<sf_count_t>(static_cast<MemorySink*>(u)->bytes.size()); };
    io.seek = [](sf_count_t offset, int whence, void* u) {
        MemorySink& s = *static_cast<MemorySink*>(u);
        // The new position is the chosen base plus offset: with 100 bytes held, SEEK_END and -20
        // give 80.
        s.at = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : static_cast<sf_count_t>(s.bytes.size())) + offset;
        return s.at;
    };
    io.read = [](void*, sf_count_t, void*) { return static_cast<sf_count_t>(0); };
    io.write = [](const void* p, sf_count_t n, void* u) {
        MemorySink& s = *static_cast<MemorySink*>(u);
        // Grows only when the write passes the end. With 100 bytes held, 20 bytes at 40 overwrite
        // in place and leave the size at 100; at 90 they extend it to 110.
        if (s.bytes.size() < static_cast<size_t>(s.at + n))
            s.bytes.resize(static_cast<size_t>(s.at + n));
        std::memcpy(&s.bytes[static_cast<size_t>(s.at)], p, static_cast<size_t>(n));
        s.at += n;
        return n;
    };
    io.tell = [](void* u) { return static_cast<MemorySink*>(u)->at; };
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    const std::vector<float> voice = TestSignals::SpeechLike(48000, 48000 * 10);
    // Interleaved stereo: the mono voice goes at half level into both channels, so sample i fills
    // slots 2i and 2i + 1.
    std::vector<float> frames(voice.size() * 2);
    for (size_t i = 0; i < voice.size(); ++i)
        frames[2 * i] = frames[2 * i + 1] = voice[i] * 0.5f;
    // 18 rounds of the same 10 s make the 180 s. The count passed is in frames, not floats, hence
    // voice.size() and not frames.size().
    for (int round = 0; round < kFileSeconds / 10; ++round)
        sf_writef_float(file, frames.data(), static_cast<sf_count_t>(voice.size()));
    // Closing writes out what the encoder still holds, so the bytes are complete only after this
    // call.
    sf_close(file);
    return sink.bytes;
}

void BM_FileConvert(benchmark::State& state)
{
    // Encoded once, ahead of the timed loop; the loop covers decoding into a fresh vector.
    static const std::string flac = ThreeMinuteFlac();
    for (auto _ : state)
    {
        std::vector<int16_t> samples;
        std::string error;
        if (!AudioFileDecoder::Decode(flac.data(), flac.size(), samples, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(samples.data());
    }
}

}

BENCHMARK(BM_SpectrumTaps);
BENCHMARK(BM_OurTwoTransforms);
BENCHMARK(BM_FftwTwoTransforms);
// The fixed iteration count adds "/iterations:1" to the reported name, and main must look it up
// with that suffix.
BENCHMARK(BM_FileConvert)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("spectrum_pct", 100 * TimeOf(times, "BM_SpectrumTaps") / kBlockNanoseconds, "%");
    // FFTW's time is on top, so a figure above 1 means our transform is the faster one.
    PrintFigure("spectrum_vs_fftw", TimeOf(times, "BM_FftwTwoTransforms") / TimeOf(times, "BM_OurTwoTransforms"), "x");
    // Seconds of audio decoded per second of work: 300 ms for the 180 s file would print 600.
    PrintFigure("file_convert_x_realtime", kFileSeconds * 1e9 / TimeOf(times, "BM_FileConvert/iterations:1"), "x");
    return 0;
}
