/*
 * Checks that sound files of several formats become mono 16-bit samples at 44100 Hz, and that
 * bytes which are no sound are refused with a reason. Test files are written with libsndfile or
 * put together byte by byte, then read into memory, since the decoder takes bytes and not a path.
 * Input that could make a decoder hang is tried in a child process before it is decoded here. The
 * last test runs the same kinds of input through the player, which opens a path and keeps the
 * samples for playback.
 */
#include "Audio/AudioFileDecoder.h"
#include "Audio/AudioFilePlayerSndFile.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "kivPath.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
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
    // Keeps the writer from clipping, so that a clipped result comes from the decoder.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    // The count is in frames, one sample for each channel, hence the division.
    ASSERT_EQ(sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / channels)),
              static_cast<sf_count_t>(frames.size() / channels));
    // Closing completes the file, which has to happen before it is read back.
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
    // Expected values are the channel sum times 32767: 0.25 + 0.125 = 0.375 gives 12287, while
    // 0.75 + 0.5 = 1.25 is over full scale and stops at 32767.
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
        // Two seconds give about 88200 samples whatever the source rate; the tolerance leaves room
        // for the rate conversion at the ends.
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
        // Starts with old content, so the check for an empty result shows that a refusal clears
        // the output.
        std::vector<int16_t> samples = {1, 2};
        std::string error;
        EXPECT_FALSE(AudioFileDecoder::Decode(c.bytes.data(), c.bytes.size(), samples, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(samples.empty());
    }
}

// A top-level INFO chunk whose size runs far past the end: libsndfile 1.2 never
// returned from opening these 36 bytes.
const unsigned char kHangingWav[] = {0x52, 0x49, 0x46, 0x46, 0x44, 0x00, 0x01, 0x00, 0x57, 0x41, 0x56, 0x45,
                                     0x49, 0x4e, 0x46, 0x4f, 0x61, 0x62, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x82, 0xf0, 0xff};

// Decodes in a child process, so that a decoder that hangs fails the test instead of
// stopping it; the exit status says whether the decoder refused (0), accepted (1) or
// failed otherwise. The wait is a bound, not a measure.
int DecodeInChild(const std::string& bytes)
{
    const pid_t child = fork();
    if (child == 0)
    {
        std::vector<int16_t> samples;
        std::string error;
        const bool ok = AudioFileDecoder::Decode(bytes.data(), bytes.size(), samples, error);
        // _exit leaves without running the exit handlers inherited from the test program. Status 2
        // marks a refusal that gave no reason.
        _exit(ok ? 1 : (error.empty() ? 2 : 0));
    }
    int status = 0;
    // 1200 waits of 100 ms add up to the two-minute bound.
    for (int waited = 0; waited < 1200; ++waited)
    {
        // WNOHANG returns 0 while the child still runs, so the loop goes on. A child ended by a
        // signal has no exit status and is reported as -1.
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(100 * 1000);
    }
    kill(child, SIGKILL);
    // Collects the killed child, which would otherwise remain as a zombie.
    waitpid(child, &status, 0);
    return -2;
}

TEST(AudioFileDecoder, RefusesChunksThatClaimMoreThanTheFileHolds)
{
    using namespace WaveBytes;
    // The length is passed because the bytes contain zeros; as a C string the text would end after
    // five bytes.
    const std::string hanging(reinterpret_cast<const char*>(kHangingWav), sizeof kHangingWav);
    ASSERT_EQ(hanging.size(), 36u);
    // Must stay a fatal check placed before the direct call below: if the decoder hangs, the test
    // has to stop here.
    ASSERT_EQ(DecodeInChild(hanging), 0) << "-2: still decoding after two minutes";

    std::vector<int16_t> samples;
    std::string error;
    EXPECT_FALSE(AudioFileDecoder::Decode(hanging.data(), hanging.size(), samples, error));
    EXPECT_NE(error.find("'INFO' chunk claims more bytes than the file holds"), std::string::npos) << error;

    // The JUNK chunk holds two bytes and claims 0x7FFFFFFF. The file is refused although a
    // complete sound chunk follows.
    const std::string junk = Riff(PcmFormat(1) + Chunk("JUNK", "ab", 0x7FFFFFFF) + Chunk("data", Samples({1, 2})));
    EXPECT_FALSE(AudioFileDecoder::Decode(junk.data(), junk.size(), samples, error));
    EXPECT_NE(error.find("'JUNK' chunk"), std::string::npos) << error;

    // A recording cut short: its sound chunk runs past the end, and what is there plays.
    const std::string cut = Riff(PcmFormat(1) + Chunk("data", Samples(std::vector<int16_t>(4410, 8192)), 1 << 20));
    // The sound chunk claims 1048576 bytes and holds 8820, which are the 4410 samples expected.
    ASSERT_TRUE(AudioFileDecoder::Decode(cut.data(), cut.size(), samples, error)) << error;
    EXPECT_NEAR(static_cast<double>(samples.size()), 4410, 64);
}

TEST(AudioFilePlayerSndFile, OpensAnyDecodableFileAndKeepsTheLoopedFlag)
{
    TempFolder folder;
    const std::string file = folder / "tune.flac";
    WriteSound(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 32000, 1, Constant(32000, {0.5f}));
    AudioFilePlayerSndFile player;
    // Set before Open, which must not turn looping back on; the seek to the end below shows it, as
    // a looped sound would not report an end.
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
    // The player still holds the first sound here, so the count of 0 below shows that a failed
    // open drops it.
    EXPECT_FALSE(player.Open(bad));
    EXPECT_NE(player.GetError().find("bad.mp3"), std::string::npos) << player.GetError();
    EXPECT_EQ(player.GetSamplesCount(), 0u);
}

}
