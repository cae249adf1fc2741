#include "WaveWalker.h"

#include "WaveBytes.h"

#include <gtest/gtest.h>

using namespace VokeriApplication;
using namespace WaveBytes;

namespace
{

const std::vector<int16_t> kFour = {1, -2, 3, -4};

struct Case
{
    const char* name;
    std::string bytes;
    bool usable;
    int channels;
    unsigned long frames;
    const char* errorPart; // a piece of the refusal
};

TEST(WaveWalker, AcceptsOnly44100HzSixteenBitPcmAndBoundsEveryChunk)
{
    const std::string data = Chunk("data", Samples(kFour));
    const Case cases[] = {
        {"mono", MonoFile(kFour), true, 1, 4, ""},
        {"stereo frames", Riff(PcmFormat(2) + data), true, 2, 2, ""},
        {"other chunks skipped", Riff(Chunk("LIST", "abcd") + PcmFormat(1) + Chunk("junk", "xy") + data), true, 1, 4,
         ""},
        {"odd chunk with its pad byte", Riff(PcmFormat(1) + Chunk("note", std::string("abc\0", 4), 3) + data), true,
         1, 4, ""},
        {"a remainder of 8 bytes ends the walk", MonoFile(kFour) + "12345678", true, 1, 4, ""},
        {"bare chunks without RIFF", PcmFormat(1) + data, true, 1, 4, ""},
        {"48000 Hz", Riff(Format(1, 1, 48000, 96000, 16) + data), false, 0, 0, "48000 Hz"},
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
        {"RIFF larger than the file", Chunk("RIFF", "WAVE" + PcmFormat(1) + data, 0x7FFFFFF0), false, 0, 0,
         "'RIFF'"},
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
        layout.channels = -7;
        std::string error;
        const bool usable = WaveWalker::Walk(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                                             layout, error);
        ASSERT_EQ(usable, c.usable) << error;
        if (!usable)
        {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_EQ(layout.channels, -7) << "a refused file leaves the layout alone";
            continue;
        }
        EXPECT_EQ(layout.channels, c.channels);
        EXPECT_EQ(layout.frames, c.frames);
        EXPECT_EQ(c.bytes.compare(layout.dataOffset, 8, Samples(kFour)), 0) << "the offset points at the samples";
    }
}

}
