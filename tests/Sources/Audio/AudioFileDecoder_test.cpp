#include "AudioFileDecoder.h"
#include "AudioFilePlayerSndFile.h"

#include "TempFolder.h"
#include "kivPath.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

using namespace VokeriApplication;

namespace
{

// Writes interleaved float frames to a file of the given libsndfile format.
void WriteSound(const std::string& path, int format, int rate, int channels, const std::vector<float>& frames)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    ASSERT_EQ(sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / channels)),
              static_cast<sf_count_t>(frames.size() / channels));
    sf_close(file);
}

std::vector<float> Constant(int frames, std::vector<float> frame)
{
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

bool DecodeFile(const std::string& path, std::vector<int16_t>& out, std::string& error)
{
    const std::string bytes = TempFolder::ReadFile(path);
    return AudioFileDecoder::Decode(bytes.data(), bytes.size(), out, error);
}

TEST(AudioFileDecoder, SumsTheChannelsClipsAndConvertsTo44100Hz)
{
    TempFolder folder;
    const struct
    {
        const char* name;
        int format, rate, channels;
        std::vector<float> frame;
        int16_t expected; // the settled middle of the sound
    } cases[] = {
        {"mono wav at 44100 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {0.25f}, 8191},
        {"stereo flac at 48000 Hz is summed", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2, {0.25f, 0.125f}, 12287},
        {"a loud stereo sum is clipped", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 2, {0.75f, 0.5f}, 32767},
        {"negative sums clip to -32767", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 2, {-0.75f, -0.5f}, -32767},
        {"ogg vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, {0.0f}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "sound";
        const int seconds = 2;
        WriteSound(path, c.format, c.rate, c.channels, Constant(c.rate * seconds, c.frame));
        std::vector<int16_t> samples;
        std::string error;
        ASSERT_TRUE(DecodeFile(path, samples, error)) << error;
        EXPECT_NEAR(static_cast<double>(samples.size()), 44100.0 * seconds, 64);
        EXPECT_NEAR(samples[samples.size() / 2], c.expected, 2);
    }
}

TEST(AudioFileDecoder, RefusesWhatIsNotSound)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"text", "this is not a sound file at all, just words"}, {"truncated RIFF", "RIFF"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> samples = {1, 2};
        std::string error;
        EXPECT_FALSE(AudioFileDecoder::Decode(c.bytes.data(), c.bytes.size(), samples, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(samples.empty());
    }
}

TEST(AudioFilePlayerSndFile, OpensAnyDecodableFileAndKeepsTheLoopedFlag)
{
    TempFolder folder;
    const std::string file = folder / "tune.flac";
    WriteSound(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 32000, 1, Constant(32000, {0.5f}));
    AudioFilePlayerSndFile player;
    player.SetLooped(false);
    kivPath path(file.c_str());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(player.Open(path)) << player.GetError();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Decoding....."), std::string::npos);
    EXPECT_NEAR(static_cast<double>(player.GetSamplesCount()), 44100, 64);
    EXPECT_EQ(player.GetPlaybackPos(), 0u);
    EXPECT_FALSE(player.IsEnd());
    player.SetPlaybackPos(player.GetSamplesCount());
    EXPECT_TRUE(player.IsEnd()) << "still unlooped";

    TempFolder::WriteFile(folder / "bad.mp3", "not really");
    kivPath bad((folder / "bad.mp3").c_str());
    EXPECT_FALSE(player.Open(bad));
    EXPECT_NE(player.GetError().find("bad.mp3"), std::string::npos) << player.GetError();
    EXPECT_EQ(player.GetSamplesCount(), 0u);
}

}
