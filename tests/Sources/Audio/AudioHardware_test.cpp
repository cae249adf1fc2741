// The stream's per-buffer work, driven with buffers: no device needed.
#include "Audio/AudioHardware.h"

#include "AllocationCounter.h"
#include "Audio/PlayerHandler.h"
#include "TempFolder.h"
#include "TestSignals.h"
#include "WaveBytes.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VokeriApplication;

namespace
{

// Stands in for the engine's AudioProcess: keeps what it was given, then returns
// 2 × sample + 0.125.
struct FakeEngine
{
    // Holds the last block as it arrived, copied before Process overwrites it in place, so a test
    // can compare what reached the engine with what it sent.
    std::vector<float> seen;
    int calls = 0;

    // Static, so that a plain function pointer and a context pointer are enough for Prepare. It
    // works in place: 0.25 becomes 0.625. The added 0.125 makes even a silent block come out
    // non-zero, so silence at the speaker cannot be mistaken for engine output.
    static void Process(void* context, float* samples, int count)
    {
        FakeEngine& engine = *static_cast<FakeEngine*>(context);
        ++engine.calls;
        engine.seen.assign(samples, samples + count);
        for (int i = 0; i < count; ++i)
            samples[i] = 2 * samples[i] + 0.125f;
    }
};

// Opens a constant sound of value in the handler's player and starts it playing;
// returns the sample it mixes (value as the decoder keeps it, / 32767).
float PlayConstant(TempFolder& folder, PlayerHandler& handler, int16_t value)
{
    const std::string file = folder / "tune.wav";
    // The file holds 1000 samples, enough for the two-sample blocks of the player test; twenty
    // blocks of 512 run past its end.
    TempFolder::WriteFile(file, WaveBytes::MonoFile(std::vector<int16_t>(1000, value)));
    kivPath path(file.c_str());
    EXPECT_TRUE(handler.GetPlayer().Open(path));
    handler.SetPlaying(true);
    // Reads the sample back from the opened player, so the expected mixes start from what the
    // decoder really stored and not from value itself.
    return *static_cast<const int16_t*>(handler.GetPlayer().GetData()) / 32767.0f;
}

// Runs one buffer through OnSamples with a mono input and nOuts outputs.
std::vector<float> RunBlock(AudioHardware& hardware, std::vector<float> in, int nOuts = 1)
{
    // The buffer size follows the input vector. nOuts must be 1 or 2, because outPointers has two
    // slots.
    const size_t n = in.size();
    // Outputs start at 9.0, a value none of the tests expects, so a sample that OnSamples leaves
    // unwritten shows up in the comparison.
    std::vector<std::vector<float>> outs(nOuts, std::vector<float>(n, 9.0f));
    float* ins[1] = {in.data()};
    float* outPointers[2] = {outs[0].data(), nOuts > 1 ? outs[1].data() : nullptr};
    hardware.OnSamples(ins, 1, outPointers, nOuts, n);
    for (int channel = 1; channel < nOuts; ++channel)
        EXPECT_EQ(outs[channel], outs[0]) << "every output channel plays the same";
    return outs[0];
}

TEST(AudioHardware, ClientModeRunsEachBufferThroughTheEngine)
{
    // Without a player or a test mode the engine sees the input unchanged and its result goes to
    // both outputs: 0 gives 0.125, 0.25 gives 0.625 and -0.5 gives -0.875.
    AudioHardware hardware;
    FakeEngine engine;
    hardware.Prepare(FakeEngine::Process, &engine, 44100);
    const std::vector<float> in = {0.0f, 0.25f, -0.5f};
    const auto out = RunBlock(hardware, in, 2);
    EXPECT_EQ(engine.seen, in);
    EXPECT_EQ(out, (std::vector<float>{0.125f, 0.625f, -0.875f}));

    // Muting acts after the engine: the second block still raises calls from 1 to 2, but 0.0 goes
    // out in place of its result.
    hardware.Mute(true);
    const auto muted = RunBlock(hardware, in);
    EXPECT_EQ(engine.calls, 2) << "muted, the engine still processes the block";
    EXPECT_EQ(muted, std::vector<float>(3, 0.0f));
}

TEST(AudioHardware, ThePlayerWrapsTheEngine)
{
    TempFolder folder;
    PlayerHandler handler; // mode 0: send 1.0, monitor 0.5, microphone 0.0
    const float fileSample = PlayConstant(folder, handler, 8192);
    AudioHardware hardware;
    FakeEngine engine;
    hardware.Prepare(FakeEngine::Process, &engine, 44100);
    hardware.SetPlayer(&handler);
    // Before the engine the block becomes 0.0 × 0.75 + 1.0 × fileSample; after it, the monitor
    // adds 0.5 × fileSample. With 8192 the file sample is about 0.25, so the output is about 0.5 +
    // 0.125 + 0.125 = 0.75.
    const auto out = RunBlock(hardware, {0.75f, 0.75f});
    EXPECT_EQ(engine.seen, std::vector<float>(2, fileSample)) << "the file replaces the microphone";
    EXPECT_FLOAT_EQ(out[0], 2 * fileSample + 0.125f + 0.5f * fileSample);

    // With the player detached, the microphone's 0.75 reaches the engine again from the next block
    // on, although the handler is still set to playing.
    hardware.SetPlayer(nullptr);
    RunBlock(hardware, {0.75f, 0.75f});
    EXPECT_EQ(engine.seen, std::vector<float>(2, 0.75f));
}

TEST(AudioHardware, TestModesPassEchoOrPlayATone)
{
    const int rate = 8000;
    const auto in = TestSignals::Sine(1000, rate, 512, 0.5);
    const struct
    {
        int mode;
        const char* name;
    } cases[] = {{AudioHardware::kNoTestMode, "no test"}, {0, "pass-through"}, {2, "tone"}, {7, "unknown: silence"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioHardware hardware;
        // No engine is given, so what is heard can come from the test mode alone; with kNoTestMode
        // the output is silence.
        hardware.Prepare(nullptr, nullptr, rate);
        hardware.SetTestMode(c.mode);
        for (int block = 0; block < 3; ++block)
        {
            const auto out = RunBlock(hardware, in);
            for (int i = 0; i < 512; ++i)
            {
                // k counts samples across blocks, so the tone has to keep its phase from one
                // buffer to the next. At 8000 Hz a block holds 440 × 512 / 8000 = 28.16 periods,
                // and a tone restarted with each block would miss from sample 512 on.
                const int k = block * 512 + i;
                const float expected = c.mode == 0   ? in[i]
                                       : c.mode == 2 ? static_cast<float>(std::sin(2 * M_PI * 440 * k / rate))
                                                     : 0.0f;
                ASSERT_NEAR(out[i], expected, 1e-5) << "sample " << k;
            }
        }
    }
}

TEST(AudioHardware, TheEchoReturnsTheMicrophoneExactlyTwoSecondsLate)
{
    // A low rate keeps the test short: two seconds are 2000 samples, and twelve blocks of 512 give
    // 6144. As 2000 is no multiple of 512, the echo starts in the middle of block 3.
    const int rate = 1000;
    AudioHardware hardware;
    hardware.Prepare(nullptr, nullptr, rate);
    hardware.SetTestMode(1);
    const int impulseAt = 700;
    std::vector<float> heard;
    for (int block = 0; block < 12; ++block)
    {
        std::vector<float> in(512, 0.0f);
        // The background runs through 0.001 to 0.007 and is never 0, so any input leaking into the
        // first two seconds is noticed, and the period of 7 exposes an echo that is a sample off.
        // The impulse at 700 falls in the second block.
        for (int i = 0; i < 512; ++i)
            in[i] = block * 512 + i == impulseAt ? 1.0f : 0.001f * ((block * 512 + i) % 7 + 1);
        const auto out = RunBlock(hardware, in);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    for (int k = 0; k < 2 * rate; ++k)
        ASSERT_EQ(heard[k], 0.0f) << "the first two seconds are silent: " << k;
    // The impulse is due at 700 + 2000 = 2700, compared exactly because the echo is not scaled.
    EXPECT_EQ(heard[impulseAt + 2 * rate], 1.0f);
    EXPECT_FLOAT_EQ(heard[2 * rate], 0.001f) << "sample 0 comes back first";
    // Output sample 6003 is input sample 4003, and 4003 % 7 is 6, so 0.007 is expected.
    EXPECT_FLOAT_EQ(heard[2 * rate + 4000 + 3], 0.001f * ((4003 % 7) + 1)) << "past the ring's wrap";
}

TEST(AudioHardware, TestLevelsRiseFastAndFallSlowly)
{
    const int rate = 44100;
    AudioHardware hardware;
    hardware.Prepare(nullptr, nullptr, rate);
    hardware.SetTestMode(5); // silence out
    const auto loud = TestSignals::Sine(1000, rate, 512, 0.5);
    // The most a level may rise in one block: 20 × 512 / 44100, about 0.232. The fall is twenty
    // times slower, about 0.0116 a block.
    const float step = 20.0f * 512 / rate;
    // About 0.608 for this sine of amplitude 0.5. Three full steps would reach 0.697, so the third
    // block has to stop at the target.
    const float target = 1.5f * std::log(1.5f);
    RunBlock(hardware, loud);
    EXPECT_NEAR(hardware.GetLevelIn(), step, 1e-3);
    EXPECT_EQ(hardware.GetLevelOut(), 0.0f);
    RunBlock(hardware, loud);
    RunBlock(hardware, loud);
    EXPECT_NEAR(hardware.GetLevelIn(), target, 1e-3) << "rises no higher than its target";
    RunBlock(hardware, std::vector<float>(512, 0.0f));
    EXPECT_NEAR(hardware.GetLevelIn(), target - 512.0f / rate, 1e-4);
    // One silent block left the level near 0.597; Stop sets it to 0 at once and does not let it
    // fall.
    hardware.Stop();
    EXPECT_EQ(hardware.GetLevelIn(), 0.0f);
}

TEST(AudioHardware, TheSpectrumTapsFollowTheirActivation)
{
    const int rate = 44100;
    AudioHardware hardware;
    hardware.Prepare(nullptr, nullptr, rate);
    hardware.SetTestMode(5); // silence out
    ASSERT_TRUE(hardware.ActivateFFT(32));
    // Taken by reference, so the same analyser is read before and after the tap is switched off.
    const zunFFTHelper& input = hardware.GetInputAnalyser();
    const double binWidth = rate / 512.0;
    // The tone is moved to the nearest multiple of the bin width, about 86.1 Hz, so a block holds
    // whole periods and the energy stays in one bin near the centre of bar 24.
    const auto tone = TestSignals::Sine(std::round(input.GetCentre(24) / binWidth) * binWidth, rate, 512, 0.8);
    RunBlock(hardware, tone);
    EXPECT_GT(input.GetBar(24), 0.5f);
    // Test mode 5 sends silence out, so bars above 0 here would mean that the output tap was fed
    // from the input.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(hardware.GetOutputAnalyser().GetBar(i), 0.0f);

    // Zero bars switch the taps off, and the return value tells whether they are on. The bar keeps
    // its last height; a silent block still being fed could have started its fall.
    EXPECT_FALSE(hardware.ActivateFFT(0));
    const float held = input.GetBar(24);
    RunBlock(hardware, std::vector<float>(512, 0.0f));
    EXPECT_EQ(input.GetBar(24), held) << "a tap that is off is not fed";
    EXPECT_FALSE(hardware.ActivateFFT(1)) << "a single bar has no range";
}

TEST(AudioHardware, TheCallbackAllocatesNothingInAnyMode)
{
    TempFolder folder;
    PlayerHandler handler;
    PlayConstant(folder, handler, 100);
    FakeEngine engine;
    // Space is reserved up front so that the fake engine's own assign of 512 samples is not
    // counted as an allocation of the callback.
    engine.seen.reserve(512);
    std::vector<float> in = TestSignals::SpeechLike(44100, 512), out(512);
    float* ins[1] = {in.data()};
    float* outs[1] = {out.data()};
    // Mode -1 is the loop's own mark for engine plus player, the normal path; 0 to 3 are passed to
    // SetTestMode and run without an engine.
    for (int mode = -1; mode <= 3; ++mode)
    {
        SCOPED_TRACE(mode);
        AudioHardware hardware;
        if (mode == -1)
        {
            hardware.Prepare(FakeEngine::Process, &engine, 44100);
            hardware.SetPlayer(&handler);
        }
        else
        {
            hardware.Prepare(nullptr, nullptr, 44100);
            hardware.SetTestMode(mode);
        }
        ASSERT_TRUE(hardware.ActivateFFT(32));
        // Counting starts once Prepare, the player and the taps are set up, as these may allocate.
        // In mode -1 the 1000-sample file ends within the second block, so the end of the file is
        // covered too.
        AllocationCounter counter;
        for (int block = 0; block < 20; ++block)
            hardware.OnSamples(ins, 1, outs, 1, 512);
        EXPECT_EQ(counter.Count(), 0);
    }
}

TEST(AudioHardware, BeforePrepareAndAfterStopTheSpeakerIsSilent)
{
    AudioHardware hardware;
    // The mode set before Prepare survives it: the block is silent first, then passes through as
    // soon as Prepare has run, with no second SetTestMode. Stop brings the silence back.
    hardware.SetTestMode(0);
    EXPECT_EQ(RunBlock(hardware, {0.5f, 0.5f}), std::vector<float>(2, 0.0f));
    hardware.Prepare(nullptr, nullptr, 8000);
    EXPECT_EQ(RunBlock(hardware, {0.5f, 0.5f}), std::vector<float>(2, 0.5f));
    hardware.Stop();
    EXPECT_EQ(RunBlock(hardware, {0.5f, 0.5f}), std::vector<float>(2, 0.0f));
}

}
