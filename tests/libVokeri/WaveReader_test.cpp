/*
 * Runs WAVE images built in memory, and a few paths on disk, through the reader's three entry
 * points. Walk checks the chunks and fills a layout with channels, rate, frames and the offset of
 * the samples. Parse turns such bytes into mono floats, and ReadFile does the same from a path,
 * putting the path in front of the reason for a failure. Each returns false with an error text on
 * a refusal, and the tests for Walk and Parse also check that the other outputs then keep their
 * old values.
 */
#include "WaveReader.h"

#include "TempFolder.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

using Vokeri::WaveLayout;
using Vokeri::WaveReader;
using namespace WaveBytes;

namespace
{

const std::vector<int16_t> kFour = {1, -2, 3, -4};

// The length comes from size(), so zero bytes inside the image count as data and do not end it.
bool Walk(const std::string& bytes, const WaveReader::Rates& rates, WaveLayout& layout, std::string& error)
{
    return WaveReader::Walk(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), rates, layout, error);
}

// For a refused image channels and frames are not compared, so those rows hold 0 there.
struct Case
{
    const char* name;
    std::string bytes;
    bool usable;
    int channels;
    unsigned long frames;
    const char* errorPart; // a piece of the refusal
};

// The player's walk: 44100 Hz only.
TEST(WaveReader, AcceptsOnlyTheRatesAskedForAndBoundsEveryChunk)
{
    const std::string data = Chunk("data", Samples(kFour));
    // kFour is 8 bytes, which makes 4 mono frames or 2 stereo ones. A third argument to Chunk
    // declares a size that differs from the bytes given: "note" declares 3 and carries a fourth as
    // padding. The byte rate must equal rate * channels * 2, so mono at 44100 Hz needs 88200 and
    // 88000 is refused. The 8 trailing bytes "12345678" would declare a huge chunk if they were
    // taken as a header. For the same reason "empty data" has a junk chunk behind it: an empty
    // data chunk at the very end would itself be just such a remainder.
    const Case cases[] = {
        {"mono", MonoFile(kFour), true, 1, 4, ""},
        {"stereo frames", Riff(PcmFormat(2) + data), true, 2, 2, ""},
        {"other chunks skipped", Riff(Chunk("LIST", "abcd") + PcmFormat(1) + Chunk("junk", "xy") + data), true, 1, 4,
         ""},
        {"odd chunk with its pad byte", Riff(PcmFormat(1) + Chunk("note", std::string("abc\0", 4), 3) + data), true, 1,
         4, ""},
        {"a remainder of 8 bytes ends the walk", MonoFile(kFour) + "12345678", true, 1, 4, ""},
        {"bare chunks without RIFF", PcmFormat(1) + data, true, 1, 4, ""},
        {"48000 Hz", Riff(Format(1, 1, 48000, 96000, 16) + data), false, 0, 0, "only 44100 Hz is read (48000 Hz)"},
        {"8-bit", Riff(Format(1, 1, 44100, 44100, 8) + data), false, 0, 0, "8 bits"},
        {"byte rate off", Riff(Format(1, 1, 44100, 88000, 16) + data), false, 0, 0, "88000 bytes"},
        {"float samples", Riff(Format(3, 1, 44100, 88200, 16) + data), false, 0, 0, "format 3"},
        {"three channels", Riff(Format(1, 3, 44100, 264600, 16) + data), false, 0, 0, "3 channels"},
        {"data before fmt", Riff(data + PcmFormat(1)), false, 0, 0, "before the format"},
        {"mono data, then a stereo fmt", Riff(PcmFormat(1) + data + PcmFormat(2)), false, 0, 0,
         "format chunk comes after the data"},
        {"a second fmt before the data counts", Riff(PcmFormat(1) + PcmFormat(2) + data), true, 2, 2, ""},
        {"short fmt", Riff(Chunk("fmt ", "12345678") + data), false, 0, 0, "too short"},
        {"not WAVE", Chunk("RIFF", "AVI " + PcmFormat(1) + data), false, 0, 0, "not a WAVE"},
        {"data larger than the file", Riff(PcmFormat(1) + Chunk("data", Samples(kFour), 1000)), false, 0, 0,
         "'data' of 1000 bytes runs past the end"},
        {"RIFF larger than the file", Chunk("RIFF", "WAVE" + PcmFormat(1) + data, 0x7FFFFFF0), false, 0, 0, "'RIFF'"},
        {"chunk size near 4 GB", Riff(PcmFormat(1) + Chunk("junk", "1234", 0xFFFFFFFF) + data), false, 0, 0,
         "runs past the end"},
        {"no data", Riff(PcmFormat(1)), false, 0, 0, "no sample data"},
        {"empty data", Riff(PcmFormat(1) + Chunk("data", "") + Chunk("junk", "1234")), false, 0, 0, "no samples"},
        {"empty file", "", false, 0, 0, "no sample data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WaveLayout layout;
        // No image here has -7 channels, so the value shows whether a refusal wrote to the layout.
        layout.channels = -7;
        std::string error;
        const bool usable = Walk(c.bytes, {44100}, layout, error);
        ASSERT_EQ(usable, c.usable) << error;
        if (!usable)
        {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_EQ(layout.channels, -7) << "a refused file leaves the layout alone";
            continue;
        }
        EXPECT_EQ(layout.channels, c.channels);
        EXPECT_EQ(layout.rate, 44100);
        EXPECT_EQ(layout.frames, c.frames);
        // The 8 bytes are the four 16-bit samples; a wrong offset would compare header or chunk
        // bytes instead.
        EXPECT_EQ(c.bytes.compare(layout.dataOffset, 8, Samples(kFour)), 0) << "the offset points at the samples";
    }
}

TEST(WaveReader, TheRatesAcceptedAreTheCallers)
{
    const std::string at8000 = Riff(Format(1, 1, 8000, 16000, 16) + Chunk("data", Samples(kFour)));
    // An empty rate list accepts any rate above 0. The last row is stereo at 8000 Hz, which needs
    // 8000 * 2 * 2 = 32000 bytes per second, so its 16000 is refused even though the rate itself
    // is allowed.
    const struct
    {
        const char* name;
        WaveReader::Rates rates;
        std::string bytes;
        const char* refusal; // "" when accepted
    } cases[] = {
        {"any rate", {}, at8000, ""},
        {"one of several", {44100, 8000}, at8000, ""},
        {"none of several", {44100, 48000}, at8000, "only 44100 or 48000 Hz is read (8000 Hz)"},
        {"a rate of 0 is no rate",
         {},
         Riff(Format(1, 1, 0, 0, 16) + Chunk("data", Samples(kFour))),
         "only a rate above 0 Hz is read (0 Hz)"},
        {"any rate still checks the byte rate",
         {},
         Riff(Format(1, 2, 8000, 16000, 16) + Chunk("data", "abcd")),
         "the byte rate does not match 8000 Hz (16000 bytes per second)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WaveLayout layout;
        std::string error;
        // An empty refusal means the image must be accepted, and the next check then requires the
        // error to have stayed empty.
        EXPECT_EQ(Walk(c.bytes, c.rates, layout, error), *c.refusal == 0);
        EXPECT_EQ(error, c.refusal);
        if (*c.refusal == 0)
        {
            EXPECT_EQ(layout.rate, 8000);
        }
    }
}

TEST(WaveReader, ReadsFloatsAndMixesChannelsDown)
{
    // Two stereo frames: the first averages 16384 and 0 to 8192, about 0.25 of full scale, and the
    // second averages to -32767, about -1.
    const std::string stereo = Riff(Format(1, 2, 8000, 32000, 16) + Chunk("data", Samples({16384, 0, -32767, -32767})));
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(WaveReader::Parse(stereo, {}, samples, rate, error)) << error;
    EXPECT_EQ(rate, 8000);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_NEAR(samples[0], 0.25f, 1e-4);
    EXPECT_NEAR(samples[1], -1.0f, 1e-4);

    std::vector<float> kept = {0.5f};
    int keptRate = 77;
    // Without its last 2 bytes the data chunk still declares 8 but has 6 left, so it runs past the
    // end.
    EXPECT_FALSE(WaveReader::Parse(stereo.substr(0, stereo.size() - 2), {}, kept, keptRate, error));
    EXPECT_EQ(kept, std::vector<float>{0.5f}) << "a refused file leaves the outputs alone";
    EXPECT_EQ(keptRate, 77);
}

TEST(WaveReader, AFileThatCannotBeReadIsNamedWithTheReason)
{
    TempFolder folder;
    // These 8 bytes are too few for a chunk with contents, so the walk ends without finding any
    // samples.
    TempFolder::WriteFile(folder / "text.wav", "no sound");
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    EXPECT_FALSE(WaveReader::ReadFile(folder / "missing.wav", {}, samples, rate, error));
    EXPECT_EQ(error, "cannot read '" + folder.Path() + "/missing.wav': No such file or directory");
    EXPECT_FALSE(WaveReader::ReadFile(folder / "text.wav", {}, samples, rate, error));
    EXPECT_EQ(error, "cannot read '" + folder.Path() + "/text.wav': no sample data was found");
    // A folder given as the file has to fail with the system's reason, not pass as an empty file.
    EXPECT_FALSE(WaveReader::ReadFile(folder.Path(), {}, samples, rate, error));
    EXPECT_EQ(error, "cannot read '" + folder.Path() + "': Is a directory");
}

}
