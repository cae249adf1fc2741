// Who talks, as a listener sees it: the program of the build tree on a virtual display
// and a JACK dummy server, a harness peer talking a tone on the same channel of the
// stand-in. The client prints each stretch of sound its output plays ("Sound playing",
// and "Sound ended" a moment after it) in line with what the panel shows, so the order
// of the lines is the order of what the user saw and heard.
#include "ClientSession.h"
#include "JackFeeder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace desktop;

// Bob may talk on 10.00 and only listen on 12.34.
std::string TalkWorld()
{
    return SeededWorld("listeners.world", "account 1 alice wonderland alice@example.org\n"
                                          "account 2 bob builder bob@example.org\n"
                                          "account 3 carol singer carol@example.org\n"
                                          "channel 1000 0 9 Welcome\n"
                                          "channel 1234 0 9 Lobby\n"
                                          "admin 1234 3\n"
                                          "adminfield 1234 listenOnly 2\n");
}

class TalkerShownEndToEndTest : public ClientSession
{
protected:
    TalkerShownEndToEndTest() : ClientSession(TalkWorld()) {}

    // Whether sound was playing when the output had come to `line`: more stretches begun
    // than ended before it.
    static bool SoundPlayingAt(const std::string& output, const std::string& line)
    {
        const std::string before = output.substr(0, output.find(line));
        return Occurrences(before, "Sound playing\n") > Occurrences(before, "Sound ended\n");
    }
    static int Occurrences(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }
};
}

// The talker shows with his first voice frame, before the half second the voice waits
// for has filled and his voice plays; he goes with the end of his talk, while the last
// half second of his voice still plays. Whether the listener may talk or not: one who
// may not hears of no change of his own permission when another's talk begins or ends.
TEST_F(TalkerShownEndToEndTest, TheTalkerShowsBeforeHisVoicePlaysAndGoesBeforeItEnds)
{
    const std::string tone = home / "tone.wav";
    ASSERT_EQ(std::system(("sox -q -n -r 44100 -c 1 -b 16 '" + tone + "' synth 3 sine 440 vol 0.5").c_str()), 0)
        << "the tone needs sox";
    // The JACK server may not take clients yet when the fixture has started it; a program
    // started meanwhile opens no stream. A client of the test's own waits until it does.
    std::unique_ptr<JackFeeder> quiet;
    ASSERT_TRUE(WaitFor(
        [&] {
            quiet = std::make_unique<JackFeeder>(std::vector<float>(JackServer::kRate, 0.0f));
            return quiet->Running();
        },
        20))
        << jack.Log();
    auto client = StartClient("bob", "builder");
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    const std::string window = MainWindow();
    for (const char* channel : {"10.00", "12.34"})
    {
        SCOPED_TRACE(channel);
        const std::string digits = std::string(channel).erase(2, 1);
        if (digits != "1000")
        {
            ASSERT_TRUE(Focus(window));
            Xdotool("type --delay 100 " + digits);
            ASSERT_TRUE(client->WaitForLine(std::string("Channel ") + channel)) << client->Output();
        }
        const size_t start = client->Output().size();
        const auto talk = [&] { return client->Output().substr(start); };
        auto peer = StartPeer("alice", "wonderland", std::stoi(digits), {"--mic", tone, "--talk", "--seconds", "8"});
        ASSERT_TRUE(WaitFor([&] { return Occurrences(talk(), "Stopped talking: alice") > 0; }))
            << client->Output() << peer->Output();
        EXPECT_TRUE(peer->Exited(60)) << peer->Output();
        EXPECT_TRUE(WaitFor([&] { return !SoundPlayingAt(talk(), "(the end)"); }, 20)) << talk();

        const std::string output = talk();
        const std::string fromTalk = output.substr(output.find("Talking: alice"));
        EXPECT_FALSE(SoundPlayingAt(output, "Talking: alice")) << "shown before her voice played\n" << output;
        ASSERT_GT(Occurrences(fromTalk, "Sound playing\n"), 0)
            << "her voice played (else the program's sound stream plays nothing: on a loaded machine the JACK "
               "server may have dropped it)\n"
            << output;
        EXPECT_TRUE(SoundPlayingAt(fromTalk, "Stopped talking: alice")) << "gone while her voice still played\n"
                                                                        << output;
    }
    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(client->Exited(60)) << client->Output();
}
