// The talk history window in the real program: opened while bob is on the lobby, it
// lists the talks a peer makes there, newest first, each with its start time and, once
// it has ended, its length.
#include "Windows/Channels/ChannelSession.h"

namespace
{
using namespace desktop;
using channelwindows::ChannelSession;

constexpr int kRowHeight = 18;

class TalkHistoryWindowEndToEnd : public ChannelSession
{
protected:
    Rect RowItem(int row, const std::string& item)
    {
        return ChannelSession::RowItem(window, {{"tahi.xml", "pane"}, {"tahipane.xml", "list"}, {"tahirow.xml", item}},
                                       row, kRowHeight);
    }

    // Whether a row's item shows text: the dark pixels of its small glyphs on the light
    // background.
    static bool Written(const windowtest::Screenshot& shot, const Rect& item)
    {
        for (int y = item.y; y < item.y + item.height; ++y)
            for (int x = item.x; x < item.x + item.width; ++x)
            {
                const windowtest::Rgb pixel = shot.At(x, y);
                if (pixel.red + pixel.green + pixel.blue < 3 * 140)
                    return true;
            }
        return false;
    }

    // The rows showing a start time, and of those the ones showing a length too.
    void CountRows(int& started, int& ended)
    {
        windowtest::Screenshot shot(home / "history.png");
        started = ended = 0;
        for (int row = 0; shot.Taken() && row < 4; ++row)
        {
            if (!Written(shot, RowItem(row, "star")))
                continue;
            ++started;
            ended += Written(shot, RowItem(row, "dura")) ? 1 : 0;
        }
    }

    std::string window;
};

TEST_F(TalkHistoryWindowEndToEnd, ListsEveryTalkOfThePeerWithItsLength)
{
    StartBob();
    TuneTo("1234");
    window = OpenFromMenu("tahi", "^Talk history$");
    ASSERT_FALSE(window.empty()) << client->Output();
    int started = 0, ended = 0;
    CountRows(started, ended);
    EXPECT_EQ(started, 0) << "the history starts empty";

    const std::string tone = home / "tone.wav";
    ASSERT_EQ(std::system(("sox -q -n -r 44100 -c 1 -b 16 '" + tone + "' synth 1.5 sine 440").c_str()), 0)
        << "the peer's microphone needs sox";
    auto peer = StartPeer("alice", "wonderland", 1234, {"--mic", tone, "--talk", "--talks", "2", "--seconds", "30"});
    ASSERT_TRUE(WaitFor([&] { return client->Count("Stopped talking: alice") >= 2; }))
        << client->Output() << peer->Output();
    EXPECT_TRUE(WaitFor([&] {
        CountRows(started, ended);
        return started == 2 && ended == 2;
    })) << started
        << " rows, " << ended << " with a length";
}
} // namespace
