// The player loading a long file in the real program: the remembered file of an open
// player window loads at start while the program stays usable, and SIGTERM ends it
// during the load. The decoder prints "Decoding....." after each fill, so its count
// tells how far the load had come at each step.
#include "ClientSession.h"
#include "WaveWriter.h"

#include <csignal>

using namespace desktop;

namespace
{
constexpr int kRate = 8000;
constexpr int kSeconds = 20 * 60;
constexpr int kFillFrames = 10240; // the decoder's frames a fill
constexpr int kFills = (kSeconds * kRate + kFillFrames - 1) / kFillFrames;
const std::string kFill = "Decoding.....";

class PlayerLoadEndToEnd : public ClientSession
{
protected:
    // Twenty minutes at 8000 Hz: the conversion to 44100 Hz takes many seconds.
    std::string WriteLongFile()
    {
        std::vector<float> samples(static_cast<size_t>(kSeconds) * kRate);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i / 20) % 2 ? 0.2f : -0.2f;
        const std::string path = home / "long.wav";
        std::string error;
        EXPECT_TRUE(Vokeri::WaveWriter::WriteFile(path, samples, kRate, error)) << error;
        return path;
    }
};
}

TEST_F(PlayerLoadEndToEnd, TheProgramStaysUsableWhileTheRememberedFileLoadsAndSigtermEndsIt)
{
    const std::string file = WriteLongFile();
    auto client = StartClient("bob", "builder", {{"ui.windowstatus.aupl", "1"}, {"ui.player.audiofile", file}});
    ASSERT_TRUE(client->Started());
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_FALSE(WaitForWindow("^Audio player$").empty()) << client->Output();
    ASSERT_TRUE(WaitFor([&] { return client->Count(kFill) > 0; })) << "the load did not start\n" << client->Output();

    // A menu command answers while the file converts.
    ASSERT_TRUE(ChooseMenuItem(window, "abou"));
    EXPECT_FALSE(WaitForWindow("^About Vokeri$").empty()) << "the about window opens during the load";
    const int fillsWhenAnswered = client->Count(kFill);
    EXPECT_LT(fillsWhenAnswered, kFills) << "the window answered only once the load was over";

    ASSERT_EQ(kill(client->Pid(), SIGTERM), 0);
    EXPECT_TRUE(client->Exited(60)) << client->Output();
    EXPECT_LT(client->Count(kFill), kFills) << "the program ended only once the load was over";
}
