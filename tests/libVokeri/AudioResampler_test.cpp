#include "AudioResampler.h"

#include "AllocationCounter.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Vokeri::AudioData;
using Vokeri::AudioResampler;

namespace
{
constexpr int kWireRate = 8000;
constexpr int kEngineBlock = 512; // device frames a callback

void Fill(AudioData& block, const std::vector<float>& values)
{
    block.Copy(values.data(), static_cast<int>(values.size()), true);
}

// Input and output counts of one block.
struct Block
{
    int in;
    int out;
};

// Feeds `input` through a fresh converter block by block (the plan's blocks in turn,
// until the input runs out) and returns everything it gave.
std::vector<float> ConvertInBlocks(const std::vector<float>& input, int in, int out, const std::vector<Block>& plan)
{
    AudioResampler resampler;
    resampler.Setup(in, out);
    AudioData src, dst;
    int largest = 0;
    for (const Block& block : plan)
        largest = std::max(largest, block.out);
    dst.New(largest);
    std::vector<float> result;
    size_t taken = 0;
    for (const Block& block : plan)
    {
        if (taken + block.in > input.size())
            break;
        src.Reference(const_cast<float*>(&input[taken]), block.in);
        taken += block.in;
        dst.SetCount(block.out);
        resampler.Resample(src, dst);
        result.insert(result.end(), dst.GetSamples(), dst.GetSamples() + dst.GetCount());
    }
    return result;
}

// The engine's blocks for `seconds` of input: 512 device frames against the 92 or 93
// wire samples its carried remainder gives for them, one way or the other.
std::vector<Block> EnginePlan(int in, int out, double seconds)
{
    const int device = in == kWireRate ? out : in;
    std::vector<Block> plan;
    long long remainder = 0;
    for (int frames = 0; frames < seconds * device; frames += kEngineBlock)
    {
        const long long total = static_cast<long long>(kEngineBlock) * kWireRate + remainder;
        const int wire = static_cast<int>(total / device);
        remainder = total % device;
        plan.push_back(in == kWireRate ? Block{wire, kEngineBlock} : Block{kEngineBlock, wire});
    }
    return plan;
}

// Input cut into the given sizes in turn; each block asks for the outputs that bring
// the total to floor(inputs so far * out / in).
std::vector<Block> CutPlan(int in, int out, const std::vector<int>& sizes, double seconds)
{
    std::vector<Block> plan;
    long long taken = 0;
    for (size_t b = 0; taken + sizes[b % sizes.size()] <= seconds * in; ++b)
    {
        const long long before = taken * out / in;
        taken += sizes[b % sizes.size()];
        plan.push_back({sizes[b % sizes.size()], static_cast<int>(taken * out / in - before)});
    }
    return plan;
}

// The naive reference: the band-limited signal between `input`'s samples, a windowed
// sinc 24 ms long (Blackman-Harris: side lobes 92 dB down) cut at `cutoff` Hz, summed
// in double precision sample by sample. At a 4000 Hz cut it is flat to about 3830 Hz
// and stops from about 4170 Hz. Sine and cosine step from tap to tap by rotation.
class ReferenceConverter
{
public:
    ReferenceConverter(const std::vector<float>& input, int rate, double cutoff)
        : input(input), rate(rate), cutoff(cutoff)
    {
    }

    // The signal at t seconds after the first input sample.
    double At(double t) const
    {
        const int first = std::max(0, static_cast<int>(std::ceil((t - kHalfSpan) * rate)));
        const int last =
            std::min(static_cast<int>(input.size()) - 1, static_cast<int>(std::floor((t + kHalfSpan) * rate)));
        if (first > last)
            return 0;
        const double tau = t - static_cast<double>(first) / rate; // falls by 1 / rate a tap
        Rotor sinc(2 * M_PI * cutoff * tau, 2 * M_PI * cutoff / rate);
        Rotor window(M_PI * tau / kHalfSpan, M_PI / (kHalfSpan * rate));
        double sum = 0;
        for (int i = first; i <= last; ++i, sinc.Step(), window.Step())
        {
            const double c = window.cos;
            const double blackmanHarris =
                0.35875 + 0.48829 * c + 0.14128 * (2 * c * c - 1) + 0.01168 * (4 * c * c * c - 3 * c);
            const double angle = sinc.angle;
            const double sincValue = std::fabs(angle) < 1e-9 ? 1.0 : sinc.sin / angle;
            sum += input[i] * (2 * cutoff / rate) * sincValue * blackmanHarris;
        }
        return sum;
    }

private:
    static constexpr double kHalfSpan = 0.012; // seconds either side

    // sin and cos of an angle that falls by a fixed step.
    struct Rotor
    {
        Rotor(double start, double step)
            : angle(start), step(step), sin(std::sin(start)), cos(std::cos(start)), stepSin(std::sin(step)),
              stepCos(std::cos(step))
        {
        }
        void Step()
        {
            const double s = sin * stepCos - cos * stepSin;
            cos = cos * stepCos + sin * stepSin;
            sin = s;
            angle -= step;
        }
        double angle, step, sin, cos, stepSin, stepCos;
    };

    const std::vector<float>& input;
    const int rate;
    const double cutoff;
};

// Least-squares amplitude and phase of a sine at `frequency` in samples taken at
// `times` (seconds): value ~ amplitude * sin(2 pi frequency t + phase).
struct Sine
{
    double amplitude;
    double phase;
};

Sine FitSine(const std::vector<double>& samples, const std::vector<double>& times, double frequency)
{
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double s = std::sin(2 * M_PI * frequency * times[i]), c = std::cos(2 * M_PI * frequency * times[i]);
        ss += s * s, sc += s * c, cc += c * c, ys += samples[i] * s, yc += samples[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    return {std::hypot(a, b), std::atan2(b, a)};
}

// What a converter makes of one tone, measured on 15 ms of steady output.
struct ToneResult
{
    double gainDb;     // at the tone's frequency, against the reference
    double delay;      // seconds, from the phase against the reference, the nearest to `expectedDelay`
    double unwantedDb; // what is not the reference's output (images, aliases), against the tone
};

constexpr double kAmplitude = 0.5;

ToneResult MeasureTone(int in, int out, double frequency, double expectedDelay)
{
    constexpr double kStart = 0.020, kLength = 0.015;
    const std::vector<float> tone = TestSignals::Sine(frequency, in, static_cast<int>(0.07 * in), kAmplitude);
    const std::vector<float> ours = ConvertInBlocks(tone, in, out, EnginePlan(in, out, 0.07));
    const ReferenceConverter reference(tone, in, std::min(in, out) / 2.0);
    std::vector<double> mine, ideal, shifted, times;
    for (int j = static_cast<int>(kStart * out); j < static_cast<int>((kStart + kLength) * out); ++j)
    {
        const double t = static_cast<double>(j) / out;
        times.push_back(t);
        mine.push_back(ours.at(j));
        shifted.push_back(reference.At(t - expectedDelay));
    }
    ToneResult result{};
    double unwanted = 0;
    for (size_t i = 0; i < mine.size(); ++i)
        unwanted += (mine[i] - shifted[i]) * (mine[i] - shifted[i]);
    result.unwantedDb = 10 * std::log10(unwanted / mine.size() / (kAmplitude * kAmplitude / 2) + 1e-30);
    const bool inPassBand = frequency < std::min(in, out) / 2.0 - 200;
    if (!inPassBand)
        return result;
    for (double t : times)
        ideal.push_back(reference.At(t));
    const Sine got = FitSine(mine, times, frequency), want = FitSine(ideal, times, frequency);
    result.gainDb = 20 * std::log10(got.amplitude / want.amplitude);
    const double period = 1 / frequency;
    const double lag = std::fmod(want.phase - got.phase + 4 * M_PI, 2 * M_PI) / (2 * M_PI * frequency);
    result.delay = lag + period * std::round((expectedDelay - lag) / period);
    return result;
}

// The converter's delay: the phase lag of a 100 Hz tone (a period of 10 ms is longer
// than any delay the engine can afford, so the phase tells it whole).
double DelayOf(int in, int out)
{
    return MeasureTone(in, out, 100, 0.005).delay;
}

// Where a tone at `frequency` lands after sampling at 8000 Hz.
double FoldedAtWire(double frequency)
{
    return std::fabs(frequency - kWireRate * std::round(frequency / kWireRate));
}
}

// A converter never set up, and the 8000 Hz device side: no filter, no delay; a count
// that does not match is cut or padded with silence.
TEST(AudioResampler, EqualRatesCopyWithoutDelay)
{
    AudioResampler unset, wire;
    wire.Setup(kWireRate, kWireRate);
    for (AudioResampler* resampler : {&unset, &wire})
    {
        AudioData src, dst;
        Fill(src, {1, 2, 3});
        dst.New(3);
        resampler->Resample(src, dst);
        EXPECT_EQ(std::vector<float>(dst.GetSamples(), dst.GetSamples() + 3), (std::vector<float>{1, 2, 3}));
        dst.New(5);
        resampler->Resample(src, dst);
        EXPECT_EQ(std::vector<float>(dst.GetSamples(), dst.GetSamples() + 5), (std::vector<float>{1, 2, 3, 0, 0}));
    }
}

TEST(AudioResampler, AnEmptyDestinationIsLeftAlone)
{
    AudioResampler resampler;
    AudioData src, dst;
    Fill(src, {1, 2, 3});
    dst.New(4);
    dst.SetCount(0);
    resampler.Resample(src, dst);
    dst.SetCount(4);
    EXPECT_EQ(dst.GetSamples()[0], 0.0f);
}

// Down to the wire from the device rates: tones across 0-20 kHz (as far as the rate
// carries them). In the voice band the output is the reference's, at one delay for
// every frequency; a tone above 4000 Hz that would fold into 0-3400 Hz leaves next
// to nothing there.
TEST(AudioResampler, DownToTheWireKeepsTheVoiceBandAndFoldsNothingIntoIt)
{
    struct Case
    {
        int rate;
        double step; // Hz between tones
    };
    // 44056 Hz: an odd rate, whose common period with the wire is long.
    const Case cases[] = {{44100, 250}, {48000, 250}, {96000, 1000}, {22050, 500}, {16000, 500}, {44056, 1000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz to the wire");
        const double delay = DelayOf(c.rate, kWireRate);
        EXPECT_GT(delay, 0.0);
        EXPECT_LT(delay, 0.0035); // keeps the talk's end-to-end delay
        double worstAlias = -200, worstRipple = 0, worstDelayError = 0;
        for (double f = 100; f <= std::min(20000.0, c.rate / 2.0); f += c.step)
        {
            SCOPED_TRACE(testing::Message() << f << " Hz");
            const ToneResult tone = MeasureTone(c.rate, kWireRate, f, delay);
            if (f <= 3400)
            {
                worstRipple = std::max(worstRipple, std::fabs(tone.gainDb));
                worstDelayError = std::max(worstDelayError, std::fabs(tone.delay - delay));
                EXPECT_LT(tone.unwantedDb, -60);
            }
            else if (f > 4000 && FoldedAtWire(f) <= 3400)
                worstAlias = std::max(worstAlias, tone.unwantedDb);
        }
        EXPECT_LT(worstAlias, -60);
        EXPECT_LT(worstRipple, 0.05);     // dB
        EXPECT_LT(worstDelayError, 1e-6); // seconds: one delay at every frequency
    }
}

// Up from the wire to the device rates: tones across the voice band come out as the
// reference's, at one delay, with no images above 4 kHz.
TEST(AudioResampler, UpFromTheWireLeavesNoImages)
{
    // 44056 Hz has more output phases than the converter keeps rows: it blends them.
    const int rates[] = {44100, 48000, 96000, 22050, 16000, 44056};
    for (int rate : rates)
    {
        SCOPED_TRACE(testing::Message() << "the wire to " << rate << " Hz");
        const double delay = DelayOf(kWireRate, rate);
        EXPECT_GT(delay, 0.0);
        EXPECT_LT(delay, 0.0035);
        for (double f = 100; f <= 3400; f += 300)
        {
            SCOPED_TRACE(testing::Message() << f << " Hz");
            const ToneResult tone = MeasureTone(kWireRate, rate, f, delay);
            EXPECT_LT(std::fabs(tone.gainDb), 0.05);
            EXPECT_NEAR(tone.delay, delay, 1e-6);
            EXPECT_LT(tone.unwantedDb, -60); // images included
        }
    }
}

// The output does not depend on how the stream is cut: engine blocks, single samples
// and odd sizes give the same samples, bit for bit.
TEST(AudioResampler, BlockSizesDoNotChangeTheOutput)
{
    struct Case
    {
        int in;
        int out;
    };
    const Case cases[] = {
        {44100, kWireRate}, {kWireRate, 44100}, {48000, kWireRate}, {kWireRate, 48000}, {kWireRate, 44056}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in << " to " << c.out);
        const std::vector<float> speech = TestSignals::SpeechLike(c.in, c.in / 4);
        const std::vector<float> engine = ConvertInBlocks(speech, c.in, c.out, EnginePlan(c.in, c.out, 0.25));
        for (const std::vector<int>& sizes : {std::vector<int>{1}, std::vector<int>{7, 300, 3}})
        {
            SCOPED_TRACE(testing::Message() << "blocks of " << sizes.front());
            const std::vector<float> other = ConvertInBlocks(speech, c.in, c.out, CutPlan(c.in, c.out, sizes, 0.25));
            const size_t common = std::min(engine.size(), other.size());
            ASSERT_GT(common, speech.size() * c.out / c.in * 9 / 10);
            EXPECT_TRUE(std::equal(engine.begin(), engine.begin() + common, other.begin()));
        }
    }
}

// A caller whose counts stray from the ratio (always 92 wire samples for 512 frames
// at 44100 Hz, or far too many) gets a bounded output from the input it gave, never
// samples from outside it (the address sanitizer watches the reads).
TEST(AudioResampler, CountsOffTheRatioSlipInsteadOfReadingOutside)
{
    struct Case
    {
        int in;
        int out;
        int inCount;
        int outCount;
    };
    const Case cases[] = {{44100, kWireRate, 512, 92}, {44100, kWireRate, 512, 200}, {kWireRate, 44100, 92, 512},
                          {kWireRate, 44100, 30, 512}, {kWireRate, 44100, 200, 512}, {44100, kWireRate, 1, 50}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inCount << " to " << c.outCount);
        AudioResampler resampler;
        resampler.Setup(c.in, c.out);
        const std::vector<float> tone = TestSignals::Sine(300, c.in, c.inCount, 0.5);
        AudioData src, dst;
        Fill(src, tone);
        dst.New(c.outCount);
        float loudest = 0;
        for (int block = 0; block < 50; ++block)
        {
            resampler.Resample(src, dst);
            for (int i = 0; i < c.outCount; ++i)
                loudest = std::max(loudest, std::fabs(dst.GetSamples()[i]));
        }
        EXPECT_LT(loudest, 1.0f);
    }
}

TEST(AudioResampler, ConvertingAllocatesNothing)
{
    const int rates[] = {44100, 48000, 96000, 22050, 16000, 44056};
    for (int rate : rates)
    {
        SCOPED_TRACE(rate);
        AudioResampler down, up;
        down.Setup(rate, kWireRate);
        up.Setup(kWireRate, rate);
        std::vector<float> device = TestSignals::SpeechLike(rate, kEngineBlock);
        AudioData block, wire, speaker;
        block.Reference(device.data(), kEngineBlock);
        wire.New(kEngineBlock);
        speaker.New(kEngineBlock);
        AllocationCounter counter;
        for (int round = 0; round < 20; ++round)
        {
            wire.SetCount(kEngineBlock * kWireRate / rate + round % 2);
            down.Resample(block, wire);
            up.Resample(wire, speaker);
        }
        EXPECT_EQ(counter.Count(), 0);
    }
}
