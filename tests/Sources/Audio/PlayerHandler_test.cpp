/*
 * Checks how a sound file is mixed around the engine. PreMix blends the file into the microphone
 * block before the engine, PostMix adds it to the block after the engine, and the gains belong to
 * the current mode. The fixture's file is a constant, so each mixed sample can be worked out by
 * hand. The tests call both mixes themselves, in place of an audio thread.
 */
#include "Audio/PlayerHandler.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VokeriApplication;

namespace
{

// A handler whose player holds a constant sound of value / 32767.
class PlayerHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string file = folder / "constant.wav";
        TempFolder::WriteFile(file, WaveBytes::MonoFile(std::vector<int16_t>(1000, kValue)));
        kivPath path(file.c_str());
        // Captures what opening the file prints, to keep it out of the test's output.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(handler.GetPlayer().Open(path)) << handler.GetPlayer().GetError();
        testing::internal::GetCapturedStdout();
        // The decoder may round the file's value by one step.
        fileSample = *static_cast<const int16_t*>(handler.GetPlayer().GetData()) / 32767.0f;
        ASSERT_NEAR(fileSample, 0.5f, 1e-4);
    }

    static constexpr int16_t kValue = 16384;
    float fileSample = 0;
    TempFolder folder;
    PlayerHandler handler;
};

// In mode 1, with a file sample of about 0.5, PreMix gives 1.0 × 0.25 + 0.2 × 0.5 = 0.35 and
// PostMix gives 0.125 + 0.1 × 0.5 = 0.175.
TEST_F(PlayerHandlerTest, MixesTheFileAroundTheEngineWithTheGainsOfTheMode)
{
    const struct
    {
        int mode;
        float send, monitor, microphone;
    } cases[] = {{0, 1.0f, 0.5f, 0.0f}, {1, 0.2f, 0.1f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        handler.SetMode(c.mode);
        handler.SetPlaying(true);
        std::vector<float> block(4, 0.25f);
        handler.PreMix(block.data(), 4);
        for (float sample : block)
            EXPECT_FLOAT_EQ(sample, c.microphone * 0.25f + c.send * fileSample);
        std::vector<float> out(4, 0.125f);
        handler.PostMix(out.data(), 4);
        for (float sample : out)
            EXPECT_FLOAT_EQ(sample, 0.125f + c.monitor * fileSample);
    }
}

TEST_F(PlayerHandlerTest, TheSlidersSetTheGainsOfTheCurrentModeOnly)
{
    // The gain is changed in mode 1, then read in both modes: mode 0 keeps its 1.0, and mode 1
    // still has 0.5 on return.
    handler.SetMode(1);
    handler.SetGain(PlayerHandler::kSend, 0.5f);
    handler.SetMode(0);
    EXPECT_FLOAT_EQ(handler.GetGain(PlayerHandler::kSend), 1.0f);
    handler.SetMode(1);
    EXPECT_FLOAT_EQ(handler.GetGain(PlayerHandler::kSend), 0.5f);
    handler.SetPlaying(true);
    std::vector<float> block(2, 0.0f);
    handler.PreMix(block.data(), 2);
    EXPECT_FLOAT_EQ(block[0], 0.5f * fileSample);
}

TEST_F(PlayerHandlerTest, NotPlayingLeavesBothBlocksAloneButTakesTheSeek)
{
    // A pending seek is carried out by the next PreMix even when nothing plays. The position stays
    // at 600, since no samples are taken.
    handler.SetPendingSeek(600);
    std::vector<float> block(4, 0.25f);
    handler.PreMix(block.data(), 4);
    handler.PostMix(block.data(), 4);
    EXPECT_EQ(block, std::vector<float>(4, 0.25f));
    EXPECT_EQ(handler.GetPlayer().GetPlaybackPos(), 600u);

    handler.SetPlaying(true);
    handler.SetPendingSeek(100);
    // The seek to 100 comes first, then four samples are read, which leaves 104.
    handler.PreMix(block.data(), 4);
    EXPECT_EQ(handler.GetPlayer().GetPlaybackPos(), 104u) << "the seek comes before the block's samples";
}

TEST_F(PlayerHandlerTest, SafeStopReturnsWithNoStreamAndLeavesPlayingOff)
{
    handler.SetPlaying(true);
    // No audio thread runs here, so a SafeStop that waited without limit for a block to finish
    // would hang. The second call shows that stopping twice is allowed.
    handler.SafeStop();
    EXPECT_FALSE(handler.IsPlaying());
    handler.SafeStop();
    std::vector<float> block(4, 0.25f);
    handler.PreMix(block.data(), 4);
    EXPECT_EQ(block, std::vector<float>(4, 0.25f));
}

}
