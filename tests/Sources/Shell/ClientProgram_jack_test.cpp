// The desktop client end to end: the program of the build tree on a virtual display,
// against the stand-in service, with a JACK dummy server for sound and a harness peer
// on the same channel. It logs in, tunes by typed digits, shows the peer talking, talks
// with its talk button pressed by the mouse (a JACK feeder is its microphone), and
// after a look at the about window and a quit from the menu starts again with the windows and favourites it had.
#include "ClientSession.h"
#include "JackFeeder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <regex>

namespace
{
using namespace desktop;

std::vector<float> ReadSound(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples;
    if (!file)
        return samples;
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

class ClientProgramTest : public ClientSession
{
protected:
    void SetUp() override
    {
        ClientSession::SetUp();
        const std::string speech22k = home / "speech-22k.wav";
        const std::string make = "espeak-ng -s 150 -w '" + speech22k +
                                 "' 'Hello, this is a test of the talk button, one two three four.' && sox -q '" +
                                 speech22k + "' -r 44100 -c 1 -b 16 '" + speech + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << "the speech sample needs espeak-ng and sox";
    }

    std::string speech = home / "speech.wav";
    std::string preferences = home / "bob.xml";
};

TEST_F(ClientProgramTest, LogsInTunesListensTalksAndComesBackAsItWas)
{
    JackFeeder microphone(ReadSound(speech));
    ASSERT_TRUE(microphone.Running());
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << client->Output();

    // Digits typed on the panel tune the channel, once the start channel is joined (a
    // channel change drops digits half typed).
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(Focus(window));
    Xdotool("type --delay 100 1234");
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();

    // A peer talks: the client shows who talks and who is on the air.
    auto peer = StartPeer("alice", "wonderland", 1234,
                          {"--mic", speech, "--talk", "--seconds", "40", "--speaker", home / "heard.wav"});
    ASSERT_TRUE(client->WaitForLine("Talking: alice")) << client->Output() << peer->Output();
    EXPECT_TRUE(client->WaitForLine("On the air: bob alice") || client->Printed("On the air: alice bob"))
        << client->Output();

    // The screen shows the main window drawn, with the talk button's face where its
    // layout puts it.
    const Rect talk = ItemOnScreen(window, {{"main.xml", "pane"}, {"mainpane.xml", "talk"}});
    ASSERT_GT(talk.width, 0);
    const int talkX = talk.CentreX(), talkY = talk.CentreY();
    const Rect frame = Geometry(window);
    {
        windowtest::Screenshot shot(home / "main.png");
        ASSERT_TRUE(shot.Taken());
        const windowtest::Rgb face = shot.At(talkX, talkY);
        const windowtest::Rgb outside = shot.At(frame.x + 200, frame.y + frame.height + 40);
        EXPECT_FALSE(face == outside) << "the talk button is drawn";
        EXPECT_GT(face.red + face.green + face.blue, 3 * 120) << "a light face";
    }

    // The talk button, pressed with the mouse once the peer is done, sends what the
    // microphone hears.
    ASSERT_TRUE(client->WaitForLine("Stopped talking: alice")) << client->Output();
    ASSERT_GE(microphone.ConnectToInputs(), 1) << "the client's input port";
    MoveTo(talkX, talkY);
    Xdotool("mousedown 1");
    EXPECT_TRUE(client->WaitForLine("Talk acknowledged")) << client->Output();
    std::this_thread::sleep_for(std::chrono::seconds(3)); // the length of the talk, not a wait
    Xdotool("mouseup 1");

    // A favourite, and the compact window, to find again at the next start.
    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+d");
    Xdotool("key ctrl+k");
    ASSERT_TRUE(WaitFor([&] { return !WindowNamed("^Vokeri$").empty(); })) << "the compact window opens";

    EXPECT_TRUE(peer->Exited(60)) << peer->Output();
    std::smatch heard;
    const std::string report = peer->Output();
    ASSERT_TRUE(std::regex_search(report, heard, std::regex("heard ([0-9.]+) s"))) << report;
    EXPECT_GT(std::stod(heard[1]), 1.0) << "the peer heard the client's talk\n" << report;

    // A command of the menu bar, chosen with the keyboard.
    ASSERT_TRUE(ChooseMenuItem(window, "abou"));
    EXPECT_FALSE(WaitForWindow("^About Vokeri$").empty()) << "the about window opens from the menu";

    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+q");
    ASSERT_TRUE(client->Exited(60)) << client->Output();
    EXPECT_FALSE(client->Printed("Channel 10.03")) << "Ctrl+D only adds the favourite; 'd' recalls no preset";
    std::smatch outputHeard;
    const std::string output = client->Output();
    ASSERT_TRUE(std::regex_search(output, outputHeard, std::regex("Heard from the channel: ([0-9.]+) s"))) << output;
    EXPECT_GT(std::stod(outputHeard[1]), 0.5) << "the output meter moved while the peer talked";
    const std::string stored = ReadAll(preferences);
    EXPECT_EQ(Setting(stored, "ui.windowstatus.blnd"), "1");
    EXPECT_EQ(Setting(stored, "ui.windowstatus.peLi"), "0");
    EXPECT_EQ(Setting(stored, "ui.favourites"), "1000,1001,1002,1003,1004,1005,1234");

    auto again = StartClientWith(preferences, "bob", "builder", "again.log");
    ASSERT_TRUE(again->WaitForLine("Logged in")) << again->Output();
    EXPECT_TRUE(WaitFor([&] { return !WindowNamed("^Vokeri$").empty(); })) << "the compact window is back";
    ASSERT_TRUE(Focus(MainWindow()));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(again->Exited(60)) << again->Output();
}
}
