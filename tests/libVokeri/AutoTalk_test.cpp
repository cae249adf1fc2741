#include "AutoTalk.h"

#include "Settings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using Vokeri::AudioClock;
using Vokeri::AudioData;
using Vokeri::AutoTalk;
using Vokeri::AutoTalkInfo;

namespace
{
constexpr int kRate = 8000;
constexpr int kBlock = 80; // 10 ms
constexpr double kBlockSeconds = static_cast<double>(kBlock) / kRate;

// Keeps the settings away from the desktop's Secret Service.
struct NoSecretService
{
    NoSecretService() { setenv("VOKERI_NO_SECRET_SERVICE", "1", 1); }
    ~NoSecretService() { unsetenv("VOKERI_NO_SECRET_SERVICE"); }
};

// Drives voice activation as the audio and engine threads do: every 10 ms block is
// metered and the clock advanced, then both triggers are asked.
class AutoTalkTest : public testing::Test
{
protected:
    AutoTalkTest() : folder(true), talk(settings, &clock)
    {
        talk.ReadSettings();
        talk.Meter().SetSamplerate(kRate);
        block.New(kBlock);
    }

    void TurnOn(float activateTime = 0.0f, float deactivateTime = 0.5f)
    {
        AutoTalkInfo info;
        talk.Read(info);
        info.on = true;
        info.activationTime = activateTime;
        info.deactivationTime = deactivateTime;
        talk.Apply(info);
    }

    // Plays `seconds` of a constant-amplitude block; returns the clock time of each
    // start (+) and end (-) trigger, in order.
    void Play(float amplitude, double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += kBlockSeconds)
        {
            for (int i = 0; i < kBlock; ++i)
                block.GetSamples()[i] = (i % 2 ? amplitude : -amplitude);
            talk.Meter().Measure(block);
            clock.Advance(kBlockSeconds);
            if (talk.TriggerActivated())
                starts.push_back(clock.Seconds());
            if (talk.TriggerDeactivated())
                ends.push_back(clock.Seconds());
            if (firstQuiet < 0 && talk.GetLevel() > 0 && talk.GetLevel() <= 0.3f && !starts.empty())
                firstQuiet = clock.Seconds();
        }
    }

    NoSecretService noSecrets;
    TempFolder folder;
    Vokeri::Settings settings;
    AudioClock clock;
    AutoTalk talk;
    AudioData block;
    std::vector<double> starts, ends;
    double firstQuiet = -1;
};

TEST_F(AutoTalkTest, OffNeverTriggersAndReadsZero)
{
    Play(0.9f, 1.0);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(talk.GetLevel(), 0.0f);
}

TEST_F(AutoTalkTest, RegistersItsDefaultsAndWritesThemBack)
{
    AutoTalkInfo info;
    talk.Read(info);
    EXPECT_FALSE(info.on);
    EXPECT_FLOAT_EQ(info.activationLevel, 0.4f);
    EXPECT_FLOAT_EQ(info.deactivationLevel, 0.3f);
    EXPECT_FLOAT_EQ(info.deactivationTime, 0.5f);
    TurnOn(0.25f, 0.75f);
    talk.WriteSettings();
    EXPECT_EQ(settings.GetValue("private.autotalk.on"), "1");
    EXPECT_EQ(settings.GetValue("private.autotalk.activate.time"), "0.2500");
    EXPECT_EQ(settings.GetValue("private.autotalk.deactivate.time"), "0.7500");
}

TEST_F(AutoTalkTest, ToneBurstStartsATalkThatEndsAfterTwiceTheQuietTime)
{
    TurnOn();
    Play(0.9f, 0.5);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_LT(starts[0], 0.1); // a zero hold still needs one later block
    Play(0.0f, 3.0);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_GT(firstQuiet, 0);
    // The hold is twice the deactivation time of 0.5 s.
    EXPECT_GT(ends[0] - firstQuiet, 1.0);
    EXPECT_LE(ends[0] - firstQuiet, 1.0 + 2 * kBlockSeconds);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(AutoTalkTest, ActivationHoldIsTwiceTheActivationTime)
{
    TurnOn(0.3f);
    Play(0.9f, 1.0);
    ASSERT_EQ(starts.size(), 1u);
    // The meter reaches the level within its attack (about 30 ms); the hold is 0.6 s.
    EXPECT_GT(starts[0], 0.6);
    EXPECT_LT(starts[0], 0.7);
}

TEST_F(AutoTalkTest, ADipBelowTheLevelRestartsTheHold)
{
    TurnOn(1.0f); // a 2 s hold
    Play(0.9f, 0.4);
    Play(0.0f, 1.0); // the meter falls below 0.4 within this second
    Play(0.9f, 1.5);
    EXPECT_TRUE(starts.empty());
    Play(0.9f, 0.6);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GT(starts[0], 1.4 + 2.0);
}

TEST_F(AutoTalkTest, ListeningCancelsAPendingActivation)
{
    TurnOn(0.3f);
    for (int i = 0; i < 10; ++i)
    {
        Play(0.9f, 0.2);
        talk.Reset(); // a received block was played
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(AutoTalkTest, NoTalkWhileNotPermittedNorForTheGuardAfterPermission)
{
    TurnOn();
    talk.Enable(false);
    Play(0.9f, 1.0);
    EXPECT_TRUE(starts.empty());
    talk.Enable(true);
    const double permittedAt = clock.Seconds();
    Play(0.9f, 1.0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GT(starts[0] - permittedAt, 0.4);
    EXPECT_LE(starts[0] - permittedAt, 0.4 + 2 * kBlockSeconds);
}

TEST_F(AutoTalkTest, EnablingWithTheSameValueChangesNothing)
{
    TurnOn(0.3f);
    Play(0.9f, 0.4);
    talk.Enable(true); // already permitted: the hold keeps running
    Play(0.9f, 0.3);
    EXPECT_EQ(starts.size(), 1u);
}
}
