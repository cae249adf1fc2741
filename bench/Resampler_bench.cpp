// The block resampler against libspeexdsp's resampler at its default quality, both fed
// the engine's blocks: 512 device frames at 44100 Hz against 92 or 93 wire samples (the
// remainder carried, so the wire runs at exactly 8000 Hz). Speed per block, and quality
// on a swept sine.
//
// Quality figures (dB, lower is better):
//   down: mean output power while the input sweeps above the 8000 Hz Nyquist band
//         (4.6..21.5 kHz, all of it aliased into 0..3.4 kHz) relative to while it
//         sweeps in band (0.3..3.4 kHz);
//   up:   output power above 4 kHz (images) relative to all output power, for an
//         input sweep of 0.05..3.4 kHz, measured through a 511-tap high-pass.
#include "AudioResampler.h"
#include "Figures.h"

#include <benchmark/benchmark.h>
#include <speex/speex_resampler.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Vokeri;

namespace
{
constexpr int kDeviceRate = 44100;
constexpr int kWireRate = 8000;
constexpr int kDevice = 512;

// The wire count of each device block in turn, as the engine's audio path counts it.
class WireCounts
{
public:
    int Next()
    {
        const long long total = static_cast<long long>(kDevice) * kWireRate + remainder;
        remainder = static_cast<int>(total % kDeviceRate);
        return static_cast<int>(total / kDeviceRate);
    }

private:
    int remainder = 0;
};

enum class Direction
{
    kDown, // device blocks in, wire blocks out
    kUp,   // wire blocks in, device blocks out
};

// A linear sweep from f0 to f1 Hz over `seconds` at `rate`, amplitude 0.5.
std::vector<float> Sweep(int rate, double f0, double f1, double seconds)
{
    const int n = static_cast<int>(rate * seconds);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * (f0 * t + (f1 - f0) * t * t / (2 * seconds))));
    }
    return out;
}

// A block converter: inCount samples in, outCount out (speex decides its own count).
using Converter = std::function<void(const float* in, int inCount, int outCount, std::vector<float>& out)>;

// Feeds engine blocks round the input: one block a call, walking on and wrapping.
class BlockFeed
{
public:
    BlockFeed(const std::vector<float>& input, Direction direction) : input(input), direction(direction) {}

    // False once the input has no whole block left; then starts again from the top.
    bool Convert(const Converter& convert, std::vector<float>& out)
    {
        const int wire = counts.Next();
        const int inCount = direction == Direction::kDown ? kDevice : wire;
        const int outCount = direction == Direction::kDown ? wire : kDevice;
        if (at + inCount > input.size())
        {
            at = 0;
            return false;
        }
        convert(input.data() + at, inCount, outCount, out);
        at += inCount;
        return true;
    }

private:
    const std::vector<float>& input;
    const Direction direction;
    WireCounts counts;
    size_t at = 0;
};

std::vector<float> ConvertAll(const std::vector<float>& input, Direction direction, const Converter& convert)
{
    std::vector<float> out;
    BlockFeed feed(input, direction);
    while (feed.Convert(convert, out))
    {
    }
    return out;
}

Converter Ours(int inRate, int outRate)
{
    auto resampler = std::make_shared<AudioResampler>();
    resampler->Setup(inRate, outRate);
    auto src = std::make_shared<AudioData>();
    auto dst = std::make_shared<AudioData>();
    dst->New(kDevice);
    return [=](const float* in, int inCount, int outCount, std::vector<float>& out) {
        src->Reference(const_cast<float*>(in), inCount);
        dst->SetCount(outCount);
        resampler->Resample(*src, *dst);
        out.insert(out.end(), dst->GetSamples(), dst->GetSamples() + dst->GetCount());
    };
}

Converter Speex(int inRate, int outRate)
{
    int error = 0;
    std::shared_ptr<SpeexResamplerState> state(
        speex_resampler_init(1, inRate, outRate, SPEEX_RESAMPLER_QUALITY_DEFAULT, &error), speex_resampler_destroy);
    speex_resampler_skip_zeros(state.get());
    return [=](const float* in, int inCount, int, std::vector<float>& out) {
        float buffer[4096];
        spx_uint32_t inLength = inCount, outLength = 4096;
        speex_resampler_process_float(state.get(), 0, in, &inLength, buffer, &outLength);
        out.insert(out.end(), buffer, buffer + outLength);
    };
}

double Db(double ratio)
{
    return 10 * std::log10(ratio);
}

// Output power by input sweep frequency: stop band over pass band.
double DownAliasDb(const std::vector<float>& out, double f0, double f1)
{
    double pass = 0, stop = 0;
    long passCount = 0, stopCount = 0;
    for (size_t j = 0; j < out.size(); ++j)
    {
        const double f = f0 + (f1 - f0) * (static_cast<double>(j) / out.size());
        const double power = static_cast<double>(out[j]) * out[j];
        if (f >= 300 && f <= 3400)
            pass += power, ++passCount;
        else if (f >= 4600 && f <= 21500)
            stop += power, ++stopCount;
    }
    return Db((stop / stopCount) / (pass / passCount));
}

// Power above 4 kHz over total power, through a Kaiser-windowed sinc high-pass.
double UpImageDb(const std::vector<float>& out, double rate)
{
    const int taps = 511, half = taps / 2;
    const double cutoff = 4000.0 / rate, beta = 10.0;
    auto bessel0 = [](double x) {
        double sum = 1, term = 1;
        for (int k = 1; k < 30; ++k)
        {
            term *= (x / (2 * k)) * (x / (2 * k));
            sum += term;
        }
        return sum;
    };
    std::vector<double> h(taps);
    for (int i = 0; i < taps; ++i)
    {
        const int k = i - half;
        const double lowPass = k == 0 ? 2 * cutoff : std::sin(2 * M_PI * cutoff * k) / (M_PI * k);
        const double r = static_cast<double>(k) / half;
        h[i] = (k == 0 ? 1.0 : 0.0) - lowPass * bessel0(beta * std::sqrt(1 - r * r)) / bessel0(beta);
    }
    double high = 0, total = 0;
    for (size_t n = taps; n + taps < out.size(); ++n)
    {
        double y = 0;
        for (int i = 0; i < taps; ++i)
            y += h[i] * out[n - half + i];
        high += y * y;
        total += static_cast<double>(out[n]) * out[n];
    }
    return Db(high / total);
}

const std::vector<float>& DeviceSignal()
{
    static const std::vector<float> signal = Sweep(kDeviceRate, 50, 21500, 4);
    return signal;
}

const std::vector<float>& WireSignal()
{
    static const std::vector<float> signal = Sweep(kWireRate, 50, 3400, 20);
    return signal;
}

// Each iteration converts one engine block.
void RunBlocks(benchmark::State& state, const std::vector<float>& input, Direction direction, const Converter& convert)
{
    std::vector<float> out;
    out.reserve(8192);
    BlockFeed feed(input, direction);
    for (auto _ : state)
    {
        out.clear();
        if (!feed.Convert(convert, out))
            feed.Convert(convert, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_OursDown(benchmark::State& state)
{
    RunBlocks(state, DeviceSignal(), Direction::kDown, Ours(kDeviceRate, kWireRate));
}

void BM_SpeexDown(benchmark::State& state)
{
    RunBlocks(state, DeviceSignal(), Direction::kDown, Speex(kDeviceRate, kWireRate));
}

void BM_OursUp(benchmark::State& state)
{
    RunBlocks(state, WireSignal(), Direction::kUp, Ours(kWireRate, kDeviceRate));
}

// Speex is fed the same 92 or 93 wire samples a block; it returns about 512 frames.
void BM_SpeexUp(benchmark::State& state)
{
    RunBlocks(state, WireSignal(), Direction::kUp, Speex(kWireRate, kDeviceRate));
}
}

BENCHMARK(BM_OursDown);
BENCHMARK(BM_SpeexDown);
BENCHMARK(BM_OursUp);
BENCHMARK(BM_SpeexUp);

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("resample_down_vs_speex", TimeOf(times, "BM_SpeexDown") / TimeOf(times, "BM_OursDown"), "x");
    PrintFigure("resample_up_vs_speex", TimeOf(times, "BM_SpeexUp") / TimeOf(times, "BM_OursUp"), "x");

    const std::vector<float> oursDown = ConvertAll(DeviceSignal(), Direction::kDown, Ours(kDeviceRate, kWireRate));
    const std::vector<float> speexDown = ConvertAll(DeviceSignal(), Direction::kDown, Speex(kDeviceRate, kWireRate));
    PrintFigure("resample_down_alias_db", DownAliasDb(oursDown, 50, 21500), "dB");
    PrintFigure("speex_down_alias_db", DownAliasDb(speexDown, 50, 21500), "dB");

    const std::vector<float> oursUp = ConvertAll(WireSignal(), Direction::kUp, Ours(kWireRate, kDeviceRate));
    const std::vector<float> speexUp = ConvertAll(WireSignal(), Direction::kUp, Speex(kWireRate, kDeviceRate));
    PrintFigure("resample_up_image_db", UpImageDb(oursUp, kDeviceRate), "dB");
    PrintFigure("speex_up_image_db", UpImageDb(speexUp, kDeviceRate), "dB");
    return 0;
}
