// The block resampler against libspeexdsp's resampler at quality 3, both in
// 512-frame device blocks: speed per block, and quality on a swept sine.
//
// Quality figures (dB, lower is better):
//   down: mean output power while the input sweeps above the 8000 Hz Nyquist band
//         (4.6..21.5 kHz, all of it aliased) relative to while it sweeps in band
//         (0.3..3.4 kHz);
//   up:   output power above 4 kHz (images) relative to all output power, for an
//         input sweep of 0.05..3.4 kHz, measured through a 511-tap high-pass.
// Our resampler works from block counts: 512 device frames map to 92 wire samples,
// so its effective wire rate is 7924 Hz; the figures use each side's own output rate.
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
constexpr int kWire = kDevice * kWireRate / kDeviceRate; // 92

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

// Runs a block converter over the whole input, inBlock samples at a time.
using Converter = std::function<void(const float* in, int inCount, std::vector<float>& out)>;

std::vector<float> ConvertAll(const std::vector<float>& input, int inBlock, const Converter& convert)
{
    std::vector<float> out;
    for (size_t at = 0; at + inBlock <= input.size(); at += inBlock)
        convert(input.data() + at, inBlock, out);
    return out;
}

Converter Ours(int outBlock)
{
    auto resampler = std::make_shared<AudioResampler>();
    auto src = std::make_shared<AudioData>();
    auto dst = std::make_shared<AudioData>();
    dst->New(outBlock);
    return [=](const float* in, int inCount, std::vector<float>& out) {
        src->Reference(const_cast<float*>(in), inCount);
        resampler->Resample(*src, *dst);
        out.insert(out.end(), dst->GetSamples(), dst->GetSamples() + dst->GetCount());
    };
}

Converter Speex(int inRate, int outRate)
{
    int error = 0;
    std::shared_ptr<SpeexResamplerState> state(speex_resampler_init(1, inRate, outRate, 3, &error),
                                               speex_resampler_destroy);
    speex_resampler_skip_zeros(state.get());
    return [=](const float* in, int inCount, std::vector<float>& out) {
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

// Each iteration converts one device block, walking round the signal.
void RunBlocks(benchmark::State& state, const std::vector<float>& input, int inBlock, const Converter& convert)
{
    std::vector<float> out;
    out.reserve(8192);
    size_t at = 0;
    for (auto _ : state)
    {
        if (at + inBlock > input.size())
            at = 0;
        out.clear();
        convert(input.data() + at, inBlock, out);
        benchmark::DoNotOptimize(out.data());
        at += inBlock;
    }
}

void BM_OursDown(benchmark::State& state)
{
    RunBlocks(state, DeviceSignal(), kDevice, Ours(kWire));
}

void BM_SpeexDown(benchmark::State& state)
{
    RunBlocks(state, DeviceSignal(), kDevice, Speex(kDeviceRate, kWireRate));
}

void BM_OursUp(benchmark::State& state)
{
    RunBlocks(state, WireSignal(), kWire, Ours(kDevice));
}

// Speex is fed the same 92 wire samples a block; it returns about 507 frames.
void BM_SpeexUp(benchmark::State& state)
{
    RunBlocks(state, WireSignal(), kWire, Speex(kWireRate, kDeviceRate));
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

    const std::vector<float> oursDown = ConvertAll(DeviceSignal(), kDevice, Ours(kWire));
    const std::vector<float> speexDown = ConvertAll(DeviceSignal(), kDevice, Speex(kDeviceRate, kWireRate));
    PrintFigure("resample_down_alias_db", DownAliasDb(oursDown, 50, 21500), "dB");
    PrintFigure("speex_down_alias_db", DownAliasDb(speexDown, 50, 21500), "dB");

    const std::vector<float> oursUp = ConvertAll(WireSignal(), kWire, Ours(kDevice));
    const std::vector<float> speexUp = ConvertAll(WireSignal(), kWire, Speex(kWireRate, kDeviceRate));
    const double oursUpRate = kWireRate * static_cast<double>(kDevice) / kWire; // 44522 Hz
    PrintFigure("resample_up_image_db", UpImageDb(oursUp, oursUpRate), "dB");
    PrintFigure("speex_up_image_db", UpImageDb(speexUp, kDeviceRate), "dB");
    return 0;
}
