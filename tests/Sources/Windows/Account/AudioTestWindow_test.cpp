/*
 * Checks the audio test window's buttons and meters without a sound device. The fixture opens the
 * window on the recording engine, and Feed passes buffers straight to its audio object. Buffers
 * change the levels; the meters follow only when the hand-driven clock ticks.
 */
#include "Windows/Account/AudioTestWindow.h"

#include "Windows/Account/AccountWindowFixture.h"

#include <vector>

using VokeriApplication::AudioTestWindow;

namespace
{
class AudioTestWindowTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<AudioTestWindow>("tsta");
        test = Open<AudioTestWindow>("tsta");
        ASSERT_NE(test, nullptr);
    }
    // One buffer through the window's audio object, as the stream's callback gives it.
    void Feed(float microphone)
    {
        // One channel each way, with every input sample at the same value.
        std::vector<float> in(AudioHardware::kFramesPerBuffer, microphone), out(in.size());
        float* ins[] = {in.data()};
        float* outs[] = {out.data()};
        test->Audio().OnSamples(ins, 1, outs, 1, in.size());
    }

    using AudioHardware = VokeriApplication::AudioHardware;
    AudioTestWindow* test = nullptr;
};
}

TEST_F(AudioTestWindowTest, ItOpensIdleWithEveryModeReadyToStart)
{
    EXPECT_EQ(States({"run0", "run1", "run2", "run3"}), "run0+ run1+ run2+ run3+");
    EXPECT_EQ(States({"sto0", "sto1", "sto2", "sto3"}), "sto0- sto1- sto2- sto3-");
    EXPECT_FALSE(test->Audio().IsPlaying());
}

TEST_F(AudioTestWindowTest, TheMetersShowTheLevelsTimes99ThirtyTimesASecond)
{
    test->Audio().Prepare(nullptr, nullptr, 44100);
    test->Audio().SetTestMode(2);
    for (int i = 0; i < 20; ++i)
        Feed(0.5f);
    const float in = test->Audio().GetLevelIn(), out = test->Audio().GetLevelOut();
    // Above 0.1 a meter must show at least 9 (0.1 times 99, cut to a whole number), so one stuck
    // at 0 cannot pass.
    ASSERT_GT(in, 0.1f);
    ASSERT_GT(out, 0.1f);
    EXPECT_EQ(Value("lvin"), 0) << "not before the meters' tick";
    // The extra microsecond keeps rounding from leaving the clock just short of the tick.
    app->clock.Advance(1.0 / 30 + 1e-6);
    EXPECT_EQ(Value("lvin"), static_cast<long>(in * 99));
    EXPECT_EQ(Value("lvou"), static_cast<long>(out * 99));
}
