/*
 * Checks recording to WAV files in a temporary folder. Process puts samples into a ring,
 * ProcessIdle moves them from there to the file, and Stop writes what is left and completes the
 * file. The tests play both sides in one thread, so they decide how full the ring is, and compare
 * the finished file byte for byte.
 */
#include "Audio/RecorderHandler.h"

#include "TempFolder.h"
#include "WaveBytes.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VokeriApplication;

namespace
{

class RecorderHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override { recorder.SetBasePath(kivPath((folder / "take.wav").c_str())); }

    // Used after Stop, when the header carries the final data size.
    std::string Recorded(const char* name) { return TempFolder::ReadFile(folder / name); }

    TempFolder folder;
    RecorderHandler recorder;
};

TEST_F(RecorderHandlerTest, AStopRightAfterTheStartLeavesAnEmptyFile)
{
    ASSERT_TRUE(recorder.Record());
    EXPECT_TRUE(recorder.IsRecording());
    recorder.Stop();
    EXPECT_FALSE(recorder.IsRecording());
    // With no samples the file is a complete header that states 0 data bytes.
    EXPECT_EQ(Recorded("take.wav"), WaveBytes::MonoHeader(0, 44100));
}

TEST_F(RecorderHandlerTest, WritesEveryTappedSampleAtTheTapsRate)
{
    // Set before Record so that the file's header states 48000.
    recorder.SetSampleRate(48000);
    ASSERT_TRUE(recorder.Record());
    const std::vector<float> sent = {0.5f, -0.5f, 1.0f, -1.0f};
    const std::vector<float> received = {1.5f, 0.25f};
    recorder.Process(sent.data(), 4);
    recorder.ProcessIdle();
    recorder.Process(received.data(), 2);
    // The last block is still in the ring at Stop: it must reach the file.
    recorder.Stop();
    EXPECT_EQ(recorder.GetRecordedFrames(), 6);
    // Samples are scaled by 32767 and cut toward zero: 0.5 gives 16383 and 0.25 gives 8191. The
    // 1.5 is limited to 32767 and does not wrap around. Six samples of two bytes make the 12 data
    // bytes.
    EXPECT_EQ(Recorded("take.wav"),
              WaveBytes::MonoHeader(12, 48000) + WaveBytes::Samples({16383, -16383, 32767, -32767, 32767, 8191}));
}

TEST_F(RecorderHandlerTest, NamesFollowTheBaseAndNeverOverwrite)
{
    // The three rounds give take.wav, take_1.wav and, as take_2.wav is taken, take_3.wav.
    TempFolder::WriteFile(folder / "take_2.wav", "an earlier run");
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(recorder.Record());
        recorder.Stop();
    }
    EXPECT_TRUE(kivPath((folder / "take.wav").c_str()).Exists());
    EXPECT_TRUE(kivPath((folder / "take_1.wav").c_str()).Exists());
    EXPECT_EQ(Recorded("take_2.wav"), "an earlier run");
    EXPECT_EQ(recorder.GetFilePath().SystemPath(), folder / "take_3.wav");

    // A new base restarts the counter; the names already there are passed over.
    recorder.SetBasePath(kivPath((folder / "take").c_str()));
    ASSERT_TRUE(recorder.Record());
    EXPECT_EQ(recorder.GetFilePath().SystemPath(), folder / "take_4.wav");
    // The base changes while take_4.wav is still being recorded; the new name counts from the next
    // Record.
    recorder.SetBasePath(kivPath((folder / "fresh").c_str()));
    ASSERT_TRUE(recorder.Record()) << "Record finishes the current file first";
    EXPECT_EQ(recorder.GetFilePath().SystemPath(), folder / "fresh.wav");
}

TEST_F(RecorderHandlerTest, ARecordingThatCannotBeOpenedSaysSo)
{
    recorder.SetBasePath(kivPath((folder / "no/such/folder/take").c_str()));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(recorder.Record());
    // The file and the system's reason.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot open the recording file '" + folder.Path() +
                                                          "/no/such/folder/take.wav': No such file or directory"),
              std::string::npos);
    EXPECT_FALSE(recorder.IsRecording());
    // After the failed start both calls must do no harm, as there is no file to write to.
    const std::vector<float> block(8, 0.5f);
    recorder.Process(block.data(), 8);
    recorder.ProcessIdle();
}

TEST_F(RecorderHandlerTest, AFullRingDropsWholeBlocksAndIdleDrainsWhatFits)
{
    ASSERT_TRUE(recorder.Record());
    const int block = 20000;
    const std::vector<float> samples(block, 0.25f);
    for (int i = 0; i < 12; ++i)
        recorder.Process(samples.data(), block); // 11 blocks fit the 220500-sample ring
    // Eleven blocks fill 220000 places and leave 500. The twelfth does not fit and is dropped
    // whole, so no partial block reaches the file.
    EXPECT_EQ(recorder.GetDroppedSamples(), block);
    recorder.ProcessIdle();
    EXPECT_EQ(recorder.GetRecordedFrames(), 11 * block) << "one idle call takes the whole ring";
    // The drained ring takes a block of the same size again. In all 12 of the 13 blocks are kept:
    // 240000 samples, or 480000 bytes after the 44-byte header.
    recorder.Process(samples.data(), block);
    recorder.ProcessIdle();
    EXPECT_EQ(recorder.GetRecordedFrames(), 12 * block);
    recorder.Stop();
    const std::string file = Recorded("take.wav");
    EXPECT_EQ(file.size(), 44u + 2 * 12 * block);
    EXPECT_EQ(file.substr(0, 44), WaveBytes::MonoHeader(2 * 12 * block, 44100));
}

}
