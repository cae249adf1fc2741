/*
 * Writes mono 16-bit WAV files into a temporary folder and compares their bytes, or what
 * WaveReader gets from them, with the expected result. A writer is opened with Open or Create,
 * takes floats through Append, and puts the final sizes into the header at Finish or when it is
 * destroyed. WriteFile does the whole job in one call.
 */
#include "WaveWriter.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "WaveReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Vokeri::WaveReader;
using Vokeri::WaveWriter;

namespace
{
class WaveWriterTest : public ::testing::Test
{
protected:
    // Reads the file from disk on each call, so it can show what has arrived while the writer is
    // still open.
    std::string Written(const char* name) { return TempFolder::ReadFile(folder / name); }

    TempFolder folder;
};

TEST_F(WaveWriterTest, WritesTheHeaderAndClampedTruncatedSamples)
{
    WaveWriter writer;
    ASSERT_TRUE(writer.Open(folder / "take.wav", 48000)) << writer.Error();
    EXPECT_EQ(Written("take.wav"), WaveBytes::MonoHeader(0, 48000)) << "an empty file is a WAV file already";
    const std::vector<float> first = {0.5f, -0.5f, 1.0f};
    const std::vector<float> second = {-1.0f, 1.5f, 0.25f, -3.0f};
    ASSERT_TRUE(writer.Append(first.data(), first.size()));
    ASSERT_TRUE(writer.Append(second.data(), second.size()));
    // 44 bytes of header and 2 for each of the 3 + 4 samples, before Finish is called.
    EXPECT_EQ(Written("take.wav").size(), 44u + 2 * 7) << "samples reach the file as they come";
    EXPECT_EQ(writer.Frames(), 7u);
    ASSERT_TRUE(writer.Finish()) << writer.Error();
    // Values are clamped to -1..1, multiplied by 32767 and cut towards zero: 0.5 gives 16383.5 and
    // so 16383, 0.25 gives 8191, and -3.0 gives -32767, not -32768. The 7 samples make 14 data
    // bytes.
    EXPECT_EQ(Written("take.wav"), WaveBytes::MonoHeader(14, 48000) +
                                       WaveBytes::Samples({16383, -16383, 32767, -32767, 32767, 8191, -32767}));
}

TEST_F(WaveWriterTest, WhatItWritesReadsBack)
{
    const std::vector<float> written = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f};
    std::string error;
    ASSERT_TRUE(WaveWriter::WriteFile(folder / "round.wav", written, 44100, error)) << error;
    std::vector<float> read;
    int rate = 0;
    ASSERT_TRUE(WaveReader::ReadFile(folder / "round.wav", {44100}, read, rate, error)) << error;
    EXPECT_EQ(rate, 44100);
    const std::vector<float> clipped = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    ASSERT_EQ(read.size(), clipped.size());
    // One 16-bit step is about 0.00003, so the tolerance covers the truncation.
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], clipped[i], 1e-4) << i;
}

TEST_F(WaveWriterTest, AWriterThatGoesAwayLeavesACompleteFile)
{
    {
        // Finish is left out on purpose: the end of this scope has to complete the header, with 10
        // * 2 = 20 data bytes.
        WaveWriter writer;
        ASSERT_TRUE(writer.Open(folder / "cut.wav", 8000));
        const std::vector<float> samples(10, 0.5f);
        ASSERT_TRUE(writer.Append(samples.data(), samples.size()));
    }
    EXPECT_EQ(Written("cut.wav").substr(0, 44), WaveBytes::MonoHeader(20, 8000));
}

TEST_F(WaveWriterTest, CreateNeverWritesOverAFileAndFailuresNameTheFile)
{
    TempFolder::WriteFile(folder / "kept.wav", "an earlier take");
    WaveWriter writer;
    EXPECT_FALSE(writer.Create(folder / "kept.wav", 44100));
    EXPECT_EQ(writer.Reason(), "File exists");
    EXPECT_EQ(Written("kept.wav"), "an earlier take");
    EXPECT_FALSE(writer.IsOpen());
    // The failed Create left the writer closed, so the same object can be opened again.
    EXPECT_TRUE(writer.Open(folder / "kept.wav", 44100)) << "Open replaces it";
    EXPECT_TRUE(writer.Finish());

    std::string error;
    EXPECT_FALSE(WaveWriter::WriteFile(folder / "no/such/folder.wav", {0.1f}, 44100, error));
    EXPECT_EQ(error, "cannot write '" + folder.Path() + "/no/such/folder.wav': No such file or directory");
    const float sample = 0.1f;
    // Finish closed the file, so Append has nowhere to put the sample and reports failure.
    EXPECT_FALSE(writer.Append(&sample, 1)) << "nothing is open";
}
}
