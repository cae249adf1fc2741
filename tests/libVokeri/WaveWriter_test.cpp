#include "WavFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// A RIFF WAVE file of the given format and sample words, chunk by chunk.
std::string Wave(int format, int channels, int bits, const std::vector<int16_t>& words, bool dataFirst = false)
{
    std::string fmt = "fmt ", data = "data";
    Put(fmt, 16, 4);
    Put(fmt, format, 2);
    Put(fmt, channels, 2);
    Put(fmt, 8000, 4);
    Put(fmt, 8000 * channels * 2, 4);
    Put(fmt, channels * 2, 2);
    Put(fmt, bits, 2);
    Put(data, static_cast<uint32_t>(2 * words.size()), 4);
    for (int16_t word : words)
        Put(data, static_cast<uint16_t>(word), 2);
    std::string body = "WAVE" + (dataFirst ? data + fmt : fmt + data);
    std::string file = "RIFF";
    Put(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

TEST(WavFile, ReadsMonoAndMixesChannelsDown)
{
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(Wave(1, 2, 16, {16384, 0, -32767, -32767}), samples, rate, error)) << error;
    EXPECT_EQ(rate, 8000);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_NEAR(samples[0], 0.25f, 1e-4);
    EXPECT_NEAR(samples[1], -1.0f, 1e-4);
}

TEST(WavFile, RefusesWhatItCannotReadAndKeepsItsOutputs)
{
    std::string truncated = Wave(1, 1, 16, {1, 2, 3});
    truncated.resize(truncated.size() - 2);
    const struct
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"not riff", "RIFX" + Wave(1, 1, 16, {1}).substr(4), "not a RIFF WAVE file"},
        {"8-bit", Wave(1, 1, 8, {1}), "not 16-bit PCM"},
        {"float", Wave(3, 1, 16, {1}), "not 16-bit PCM"},
        {"no channels", Wave(1, 0, 16, {1}), "no channels or no rate"},
        {"data first", Wave(1, 1, 16, {1}, true), "data before format"},
        {"chunk past the end", truncated, "a chunk runs past the end"},
        {"no data", Wave(1, 1, 16, {}).substr(0, 36), "no data chunk"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> samples = {0.5f};
        int rate = 77;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, samples, rate, error));
        EXPECT_EQ(error, c.why);
        EXPECT_EQ(samples, std::vector<float>{0.5f});
        EXPECT_EQ(rate, 77);
    }
}

TEST(WavFile, WritesWhatItReadsBack)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/round.wav";
    const std::vector<float> written = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f};
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, written, 44100, error)) << error;
    std::vector<float> read;
    int rate = 0;
    ASSERT_TRUE(WavFile::Read(path, read, rate, error)) << error;
    EXPECT_EQ(rate, 44100);
    const std::vector<float> clipped = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    ASSERT_EQ(read.size(), clipped.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], clipped[i], 1e-4) << i;
    EXPECT_FALSE(WavFile::Read(folder.Path() + "/missing.wav", read, rate, error));
    EXPECT_EQ(error, "cannot read '" + folder.Path() + "/missing.wav': No such file or directory");
}
}
