// The recorder window headless: the tap registered while it is open, recording only
// once a file is chosen, numbered files, both directions in one file at the stream's
// rate, and a complete file when the window closes mid-recording.
#include "Windows/Media/RecorderWindow.h"

#include "Windows/Media/MediaWindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mediatest;
using VokeriApplication::AudioHardware;
using VokeriApplication::RecorderWindow;

namespace
{
// The save dialog answers the file the test names.
class ChoosingRecorder : public RecorderWindow
{
public:
    // The path the dialog returns; it has to be set before the choose button is hit.
    std::string answer;
    // The name the window proposed, read from the path before the answer replaces it.
    std::string offered;

protected:
    bool UserDialogPut(kivPath& path) override
    {
        offered = path.c_text();
        path.FromSystemPath(answer.c_str());
        return true;
    }
};

// Reads a little-endian number as WAV headers store it: the bytes 80 BB 00 00 give 48000. The cast
// to unsigned char comes first because a char of 0x80 or more may be negative and would fill the
// upper bits with ones.
uint32_t Read32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

class RecorderWindowTest : public WindowFixture
{
protected:
    // The hardware gets its rate and is handed to the panel before the window opens, so the
    // recorder can find the stream's rate from the start.
    void SetUp() override
    {
        WindowFixture::SetUp();
        hardware.Prepare(nullptr, nullptr, 48000);
        panel->hardware = &hardware;
        recorder = Open<ChoosingRecorder>("aure");
    }

    void Choose(const char* name)
    {
        recorder->answer = folder / name;
        Hit(recorder, "bCho");
    }

    // Blocks of samples from both directions, drained by the window's timer.
    void Talk(int blocks, float level)
    {
        // Even blocks are transmitted and odd ones received, 441 samples each. The timer ticks
        // after every tenth block and once more at the end, so no samples are left waiting when
        // the count is not a multiple of ten.
        std::vector<float> block(441, level);
        for (int i = 0; i < blocks; ++i)
        {
            auto& delegate = *engine().audioDelegate;
            (i % 2 ? delegate.OnAudioReceiving(block.data(), 441) : delegate.OnAudioTransmitting(block.data(), 441));
            if (i % 10 == 9)
                Tick(RecorderWindow::kTimerPeriod);
        }
        Tick(RecorderWindow::kTimerPeriod);
    }

    AudioHardware hardware;
    ChoosingRecorder* recorder = nullptr;
};
}

TEST_F(RecorderWindowTest, RecordStaysInactiveUntilAFileIsChosen)
{
    EXPECT_TRUE(engine().Called("SetAudioDelegate(true)"));
    EXPECT_FALSE(Active(recorder, "bRec"));
    EXPECT_FALSE(Active(recorder, "bStp"));
    Hit(recorder, "bRec");
    EXPECT_FALSE(recorder->Recorder().IsRecording());
    Choose("talk.wav");
    EXPECT_EQ(recorder->offered, "Recording.wav");
    EXPECT_EQ(Text(recorder, "titn"), folder / "talk.wav");
    EXPECT_TRUE(Active(recorder, "bRec"));
    Hit(recorder, "bRec");
    EXPECT_TRUE(recorder->Recorder().IsRecording());
    EXPECT_FALSE(Active(recorder, "bRec"));
    EXPECT_TRUE(Active(recorder, "bStp"));
}

// The first recording takes the chosen name itself and the later ones add _1 and _2, so no earlier
// recording is overwritten. The last check shows that no file is made ahead for a recording not
// yet started.
TEST_F(RecorderWindowTest, EachRecordingGetsTheNextNumber)
{
    Choose("talk.wav");
    for (int i = 0; i < 3; ++i)
    {
        Hit(recorder, "bRec");
        Hit(recorder, "bStp");
    }
    for (const char* name : {"talk.wav", "talk_1.wav", "talk_2.wav"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "talk_3.wav"));
}

TEST_F(RecorderWindowTest, ClosingWhileRecordingLeavesACompleteFileAtTheStreamsRate)
{
    Choose("talk.wav");
    Hit(recorder, "bRec");
    Talk(20, 0.5f);
    // The stop button is not hit: closing alone has to write the remaining samples and fill in the
    // sizes in the header.
    Close(recorder);
    EXPECT_TRUE(engine().Called("SetAudioDelegate(false)"));
    EXPECT_EQ(engine().audioDelegate, nullptr);
    const std::string bytes = TempFolder::ReadFile(folder / "talk.wav");
    // A 44-byte header and 20 blocks of 441 two-byte samples make 17,684 bytes. Both directions
    // follow one another in a single channel; a file with one direction only would hold half the
    // samples.
    ASSERT_EQ(bytes.size(), 44u + 20 * 441 * 2);
    EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0);
    // The RIFF size at offset 4 leaves out the first eight bytes, the rate is at 24, and the data
    // size at 40 counts only what follows the header.
    EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Read32(bytes, 24), 48000u);
    EXPECT_EQ(Read32(bytes, 40), bytes.size() - 44);
    // The low half of the four bytes is the first sample: 0.5 * 32767 = 16383.5, cut to 16383.
    EXPECT_EQ(static_cast<int16_t>(Read32(bytes, 44) & 0xFFFF), static_cast<int16_t>(0.5f * 32767));
}

TEST_F(RecorderWindowTest, TheRecordedLengthShowsInTenthsAtTheStreamsRate)
{
    const struct
    {
        int rate;
        int tenths;
        const char* shown;
    } cases[] = {
        {44100, 253, "00:00:25.3"},
        {48000, 12, "00:00:01.2"},
    };
    Choose("talk.wav");
    for (const auto& test : cases)
    {
        // The rate changes between two recordings in the same window, so each must take the rate
        // in force when it starts. The length starts from 0 again too: 12 blocks of 4800 samples
        // show 1.2 seconds.
        hardware.Prepare(nullptr, nullptr, test.rate);
        Hit(recorder, "bRec");
        std::vector<float> tenth(static_cast<size_t>(test.rate / 10), 0.1f);
        for (int i = 0; i < test.tenths; ++i)
        {
            engine().audioDelegate->OnAudioTransmitting(tenth.data(), test.rate / 10);
            Tick(RecorderWindow::kTimerPeriod);
        }
        EXPECT_EQ(Text(recorder, "time"), test.shown) << test.rate;
        Hit(recorder, "bStp");
    }
}
