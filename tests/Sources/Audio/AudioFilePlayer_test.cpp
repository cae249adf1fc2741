/*
 * Tests the player that mixes a wave file into blocks of float samples, opened either from a path
 * or by name from the application's resources. An opened sound is held as mono 16-bit samples with
 * a playback position, which mixing moves forward and which wraps or stops depending on the looped
 * flag. A failed open leaves the player empty with an error text, and mixing then changes nothing.
 * Small files built in memory keep the expected values easy to work out by hand.
 */
#include "Audio/AudioFilePlayer.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "WindowTestApplication.h"
#include "kivPath.h"
#include "kivResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace VokeriApplication;
using namespace WaveBytes;

namespace
{

class AudioFilePlayerTest : public ::testing::Test
{
protected:
    bool OpenBytes(const std::string& bytes)
    {
        const std::string file = folder / "sound.wav";
        TempFolder::WriteFile(file, bytes);
        kivPath path(file.c_str());
        return player.Open(path);
    }

    TempFolder folder;
    AudioFilePlayer player;
};

TEST_F(AudioFilePlayerTest, OpensAMonoFileLoopedAndMixesItWithTheClip)
{
    ASSERT_TRUE(OpenBytes(MonoFile({32767, -32767, 16384, 0}))) << player.GetError();
    EXPECT_EQ(player.GetSamplesCount(), 4u);
    EXPECT_FALSE(player.IsEnd()) << "a looped sound never ends";
    // Six values from a sound of four samples: the last two take samples 0 and 1 again, which
    // leaves the position at 2.
    std::vector<float> io = {0.0f, 0.0f, 0.25f, 0.5f, 0.0f, 0.0f};
    player.AddSamples(io.data(), io.size());
    // Full scale is clipped to ±0.9; the sound loops after 4 samples.
    const std::vector<float> expected = {0.9f, -0.9f, 0.25f + 16384 / 32767.0f, 0.5f, 0.9f, -0.9f};
    for (size_t i = 0; i < io.size(); ++i)
        EXPECT_FLOAT_EQ(io[i], expected[i]) << i;
    EXPECT_EQ(player.GetPlaybackPos(), 2u);
}

TEST_F(AudioFilePlayerTest, AnUnloopedSoundStopsMixingAtItsEnd)
{
    ASSERT_TRUE(OpenBytes(MonoFile({3000, 3000, 3000})));
    player.SetLooped(false);
    // Starting at sample 1 of 3 leaves two samples, so only the first two of the five values
    // change.
    player.SetPlaybackPos(1);
    std::vector<float> io(5, 0.125f);
    player.AddSamples(io.data(), io.size());
    EXPECT_FLOAT_EQ(io[0], 0.125f + 3000 / 32767.0f);
    EXPECT_FLOAT_EQ(io[1], 0.125f + 3000 / 32767.0f);
    EXPECT_FLOAT_EQ(io[2], 0.125f) << "the rest of the block gets no file samples";
    EXPECT_TRUE(player.IsEnd());
    player.SetPlaybackPos(99);
    EXPECT_EQ(player.GetPlaybackPos(), 3u) << "a seek past the end stops at the end";
}

TEST_F(AudioFilePlayerTest, AStereoFileIsAveragedToMono)
{
    // Halves are dropped towards zero: 4001 / 2 gives 2000 and -65535 / 2 gives -32767. That
    // second sum does not fit in 16 bits, so it has to be formed in a wider type.
    ASSERT_TRUE(OpenBytes(Riff(PcmFormat(2) + Chunk("data", Samples({1000, 3001, -32768, -32767, 7, 0})))));
    ASSERT_EQ(player.GetSamplesCount(), 3u);
    const int16_t* samples = static_cast<const int16_t*>(player.GetData());
    EXPECT_EQ(samples[0], 2000);
    EXPECT_EQ(samples[1], -32767);
    EXPECT_EQ(samples[2], 3);
}

TEST_F(AudioFilePlayerTest, ARefusedFileLeavesThePlayerEmpty)
{
    // A good file is opened first, so that the empty player below is the result of the refusal.
    ASSERT_TRUE(OpenBytes(MonoFile({5, 6})));
    // The file is well formed apart from its rate: this player refuses 22050 Hz instead of
    // converting it.
    EXPECT_FALSE(OpenBytes(Riff(Format(1, 1, 22050, 44100, 16) + Chunk("data", Samples({5, 6})))));
    EXPECT_NE(player.GetError().find("22050 Hz"), std::string::npos) << player.GetError();
    EXPECT_NE(player.GetError().find("sound.wav"), std::string::npos) << player.GetError();
    EXPECT_EQ(player.GetSamplesCount(), 0u);
    EXPECT_EQ(player.GetLength(), 0u);
    EXPECT_TRUE(player.IsEnd());
    // An empty player must leave the block as it was, neither silencing nor scaling it.
    std::vector<float> io(2, 0.5f);
    player.AddSamples(io.data(), io.size());
    EXPECT_EQ(io, std::vector<float>(2, 0.5f));

    kivPath missing((folder / "missing.wav").c_str());
    EXPECT_FALSE(player.Open(missing));
    EXPECT_NE(player.GetError().find("cannot read"), std::string::npos) << player.GetError();
}

// A sound of the application's resources: the 'auxr' folder of a resource folder.
class AudioFilePlayerResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init());
        const std::string root = folder / "Test.frs";
        std::filesystem::create_directories(root + "/aux");
        TempFolder::WriteFile(root + "/kiv.frs", "");
        TempFolder::WriteFile(root + "/aux/beep.wav", MonoFile({1000, -1000, 500}));
        // Ten bytes of value 1 with no wave header: a resource that is there but cannot be played.
        TempFolder::WriteFile(root + "/aux/online.raw", std::string(10, '\x01'));
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
    }
    void TearDown() override { app.Exit(); }

    TempFolder folder;
    wintest::TestApplication app;
    AudioFilePlayer player;
};
}

TEST_F(AudioFilePlayerResourceTest, OpensAWaveFileOfTheResourcesLooped)
{
    kivText name("beep.wav");
    ASSERT_TRUE(player.Open(&app, name)) << player.GetError();
    EXPECT_EQ(player.GetSamplesCount(), 3u);
    EXPECT_FALSE(player.IsEnd());
    // One value more than the sound has samples, so the last one shows the wrap to the first
    // sample.
    std::vector<float> block(4, 0.0f);
    player.AddSamples(block.data(), 4);
    EXPECT_FLOAT_EQ(block[0], 1000 / 32767.0f);
    EXPECT_FLOAT_EQ(block[3], 1000 / 32767.0f);
}

TEST_F(AudioFilePlayerResourceTest, AMissingOrUnplayableResourceLeavesThePlayerEmptyAndSaysWhich)
{
    // A name that climbs out with ".." is reported just like a missing one. The last row gives
    // only the start of the message, because the reason after it is not fixed here.
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.wav", "cannot play the resource 'missing.wav': it cannot be read"},
        {"../Test.frs/aux/beep.wav", "cannot play the resource '../Test.frs/aux/beep.wav': it cannot be read"},
        {"online.raw", "cannot play the resource 'online.raw': "},
    };
    for (const auto& test : cases)
    {
        // Reopened for each row, so that the empty player comes from that row's failure and not
        // from an earlier one.
        kivText good("beep.wav");
        ASSERT_TRUE(player.Open(&app, good));
        kivText name(test.name);
        EXPECT_FALSE(player.Open(&app, name)) << test.name;
        EXPECT_EQ(player.GetSamplesCount(), 0u) << test.name;
        EXPECT_TRUE(player.IsEnd()) << test.name;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(player.GetError().rfind(test.error, 0), 0u) << player.GetError();
    }
    kivText name("beep.wav");
    // Without an application there are no resources to look in, and the open must fail even for a
    // name that worked above.
    EXPECT_FALSE(player.Open(nullptr, name));
}
