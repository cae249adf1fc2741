#include "AudioResampler.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace Vokeri
{
namespace
{
// Beyond this many output phases (rates with a large common period, none of them a
// usual device rate) rows are blended instead of stored one per phase.
constexpr int kMostRows = 1024;

// Four lanes of four running sums each, in a fixed order: independent chains keep the
// vector unit busy, and the result does not depend on where the samples came from.
typedef float Quad __attribute__((vector_size(16)));
static_assert(ResamplerFilterBank::kTapMultiple == 16, "Dot takes four quads a step");

Quad Load(const float* p)
{
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}

float Dot(const float* coefficients, const float* samples, int taps)
{
    Quad a = {}, b = {}, c = {}, d = {};
    for (int s = 0; s < taps; s += 16)
    {
        a += Load(coefficients + s) * Load(samples + s);
        b += Load(coefficients + s + 4) * Load(samples + s + 4);
        c += Load(coefficients + s + 8) * Load(samples + s + 8);
        d += Load(coefficients + s + 12) * Load(samples + s + 12);
    }
    const Quad sum = (a + b) + (c + d);
    return (sum[0] + sum[2]) + (sum[1] + sum[3]);
}
}

void AudioResampler::Setup(int in, int out)
{
    inputRate = in;
    outputRate = out;
    const bool convert = in > 0 && out > 0 && in != out;
    const int divisor = convert ? std::gcd(in, out) : 1;
    ratioIn = convert ? in / divisor : 1;
    ratioOut = convert ? out / divisor : 1;
    if (!convert)
        return;
    stepWhole = ratioIn / ratioOut;
    stepPhase = ratioIn % ratioOut;
    const int rows = std::min(ratioOut, kMostRows);
    blendRows = rows < ratioOut;
    bank.Design(in, out, rows);
    const int taps = bank.GetTaps();
    // Counts within one sample of the ratio leave the next output at most
    // stepWhole + 2 input samples behind the newest one.
    historyLength = taps - 1 + stepWhole + 2;
    recent.assign(static_cast<size_t>(historyLength) + taps - 1, 0.0f);
    // The first output stands one input sample before the first input, so a block may
    // ask for up to one output more than its input reaches.
    next = Position{historyLength - 1, 0};
}

void AudioResampler::Resample(AudioData& src, AudioData& dst)
{
    const int n = src.GetCount();
    const int m = std::max(dst.GetCount(), 0);
    if (n <= 0)
        return;
    if (IsIdentity())
        Copy(src.GetSamples(), n, dst.GetSamples(), m);
    else
        Convert(src.GetSamples(), n, dst.GetSamples(), m);
}

// Equal rates: a mismatch in counts is cut, or padded with silence.
void AudioResampler::Copy(const float* src, int n, float* out, int m)
{
    const int copied = std::min(n, m);
    if (copied == 0)
        return;
    std::memmove(out, src, sizeof(float) * copied);
    std::fill(out + copied, out + m, 0.0f);
}

void AudioResampler::Convert(const float* src, int n, float* out, int m)
{
    const int taps = bank.GetTaps();
    std::memcpy(recent.data() + historyLength, src, sizeof(float) * std::min(n, taps - 1));
    SlipToFit(n, m);
    const int available = historyLength + n - 1;
    Position at = next;
    for (int j = 0; j < m; ++j)
    {
        const int oldest = std::min(at.newest, available) - taps + 1;
        out[j] = OutputAt(oldest >= historyLength ? src + (oldest - historyLength) : recent.data() + oldest, at.phase);
        Advance(at);
    }
    next.newest = std::max(at.newest - n, taps - 1); // too few outputs asked: skip ahead
    next.phase = at.phase;
    KeepHistory(src, n);
}

// More outputs asked than this block's input reaches: step back far enough that the
// last of them stands at the newest input sample (as far as the history allows).
void AudioResampler::SlipToFit(int n, int m)
{
    if (m == 0)
        return;
    const long long last = next.newest + (static_cast<long long>(m - 1) * ratioIn + next.phase) / ratioOut;
    const long long available = historyLength + n - 1;
    if (last > available)
        next.newest = static_cast<int>(std::max<long long>(bank.GetTaps() - 1, next.newest - (last - available)));
}

float AudioResampler::OutputAt(const float* oldest, int phase) const
{
    const int taps = bank.GetTaps();
    if (!blendRows)
        return Dot(bank.Row(phase), oldest, taps);
    const long long scaled = static_cast<long long>(phase) * bank.GetPhases();
    const int row = static_cast<int>(scaled / ratioOut);
    const int rest = static_cast<int>(scaled % ratioOut);
    const float before = Dot(bank.Row(row), oldest, taps);
    if (rest == 0)
        return before;
    const float after = Dot(bank.Row(row + 1), oldest, taps);
    return before + (after - before) * (static_cast<float>(rest) / ratioOut);
}

void AudioResampler::Advance(Position& at) const
{
    at.newest += stepWhole;
    at.phase += stepPhase;
    if (at.phase >= ratioOut)
    {
        at.phase -= ratioOut;
        ++at.newest;
    }
}

void AudioResampler::KeepHistory(const float* src, int n)
{
    float* history = recent.data();
    if (n >= historyLength)
    {
        std::memcpy(history, src + (n - historyLength), sizeof(float) * historyLength);
        return;
    }
    std::memmove(history, history + n, sizeof(float) * (historyLength - n));
    std::memcpy(history + (historyLength - n), src, sizeof(float) * n);
}

}
