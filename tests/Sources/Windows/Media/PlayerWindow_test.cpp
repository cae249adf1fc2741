// The player window headless: talks follow the transmit switch, the audio thread's mix
// is driven by hand through the handler the panel was given, and the gains, positions
// and load errors show on the window's items.
#include "Windows/Media/PlayerWindow.h"

#include "WaveBytes.h"
#include "Windows/Media/MediaWindowFixture.h"
#include "Windows/Media/TenthsClock.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace mediatest;
using VokeriApplication::PlayerHandler;
using VokeriApplication::PlayerWindow;

namespace
{
// Samples in each block MixBlock pushes through the handler; file lengths below are given in
// multiples of it, so the block at which a file ends is known.
constexpr int kBlock = 512;

// Load is Choose followed by WaitForLoad, so a test that wants to see a load under way calls
// Choose alone. MixBlock stands in for the audio thread and Tick for the window's timer; since
// both run on the test's thread, their order is exact.
class PlayerWindowTest : public WindowFixture
{
protected:
    // The player is opened only once the base fixture is set up, and each test starts with a fresh
    // window that has no file loaded.
    void SetUp() override
    {
        WindowFixture::SetUp();
        player = Open<PlayerWindow>("aupl");
    }

    // A mono WAV file of that many samples of a quiet tone, at 44100 Hz or at a rate
    // the player converts from.
    std::string WriteSound(const char* name, size_t samples, uint32_t rate = 44100)
    {
        // The samples alternate between -1000 and 1000 and are not zero anywhere, so a single
        // nonzero sample after mixing shows that the file was played.
        std::vector<int16_t> tone(samples);
        for (size_t i = 0; i < samples; ++i)
            tone[i] = static_cast<int16_t>(i % 2 ? 1000 : -1000);
        const std::string path = folder / name;
        // The byte rate is rate * 2 because a mono 16-bit sample takes two bytes: 88200 bytes a
        // second at 44100 Hz.
        TempFolder::WriteFile(path, WaveBytes::Riff(WaveBytes::Format(1, 1, rate, rate * 2, 16) +
                                                    WaveBytes::Chunk("data", WaveBytes::Samples(tone))));
        return path;
    }
    // Two minutes at 8000 Hz: its conversion takes a while, so a load is seen under way.
    std::string WriteLongSound() { return WriteSound("long8k.wav", 120 * 8000, 8000); }

    // Returns with the load possibly still under way; the player's length, buttons and remembered
    // setting are settled only after WaitForLoad.
    void Choose(const std::string& path)
    {
        kivPath file;
        file.FromSystemPath(path.c_str());
        player->OnOpenDocument(file);
    }

    // The window's timer ticks until the load under way has ended.
    void WaitForLoad()
    {
        // A failing ASSERT leaves only this helper, not the calling test, which then goes on with
        // a player that is still loading.
        ASSERT_TRUE(TickUntil([&] { return !player->IsLoading(); }, PlayerWindow::kTimerPeriod))
            << "the load did not end";
    }

    void Load(const std::string& path)
    {
        Choose(path);
        WaitForLoad();
    }

    // The handler the panel was given to install in the sound stream.
    PlayerHandler& Installed() { return *reinterpret_cast<PlayerHandler*>(panel->Last("flpl")); }

    // One block through the sound stream's mix; returns the microphone side.
    std::vector<float> MixBlock()
    {
        // The microphone buffer starts silent, so whatever PreMix leaves in it comes from the
        // file. PreMix runs before PostMix for each block, and one call moves the playback
        // position on by kBlock.
        std::vector<float> mic(kBlock, 0.0f), out(kBlock, 0.0f);
        Installed().PreMix(mic.data(), kBlock);
        Installed().PostMix(out.data(), kBlock);
        return mic;
    }

    // The order is file to channel, file to speakers, microphone, as the items are named; the
    // values are in thousandths, so 1000 is a gain of 1.0.
    std::vector<long> Gains() { return {Value(player, "send"), Value(player, "thru"), Value(player, "micl")}; }

    PlayerWindow* player = nullptr;
};
}

// The command's value carries the handler's address. Closing has to send the same command with 0,
// and as the last one, so that the panel is not left with the address of a closed window's
// handler.
TEST_F(PlayerWindowTest, OpeningGivesThePanelTheHandlerAndClosingTakesItBack)
{
    EXPECT_EQ(&Installed(), &player->Handler());
    EXPECT_EQ(Gains(), (std::vector<long>{1000, 500, 0}));
    EXPECT_EQ(Value(player, "txsw"), 1);
    EXPECT_EQ(Value(player, "loop"), 1);
    for (const char* item : {"bPly", "bStp", "bRew", "scro"})
        EXPECT_FALSE(Active(player, item)) << item;
    Close(player);
    EXPECT_EQ(panel->commands.back().code, "flpl");
    EXPECT_EQ(panel->commands.back().value, 0u);
}

TEST_F(PlayerWindowTest, TheTransmitSwitchDecidesWhetherPlayingTalks)
{
    // Playing starts in both cases; only the calls to the engine differ. With the switch at 0 the
    // file plays and no talk is started or ended.
    const struct
    {
        const char* name;
        long transmit;
        std::vector<std::string> calls;
    } cases[] = {
        {"transmit off", 0, {}},
        {"transmit on", 1, {"TalkStart", "TalkEnd"}},
    };
    Load(WriteSound("tone.wav", 44100));
    for (const auto& test : cases)
    {
        // Drops the calls made by the load and by the case before, because the whole list of calls
        // is compared below.
        engine().Clear();
        player->SetItemNameValue(Code("txsw"), test.transmit);
        Hit(player, "bPly");
        EXPECT_TRUE(player->Handler().IsPlaying()) << test.name;
        EXPECT_FALSE(Active(player, "bPly")) << test.name;
        EXPECT_TRUE(Active(player, "bStp")) << test.name;
        Hit(player, "bStp");
        EXPECT_FALSE(player->Handler().IsPlaying()) << test.name;
        EXPECT_EQ(engine().calls, test.calls) << test.name;
    }
}

TEST_F(PlayerWindowTest, TheEndOfAnUnloopedFileEndsTheTalkAndRewinds)
{
    // The file is 3 * 512 = 1536 samples long. One checked block and three more ask for 2048,
    // which takes the playback past the end.
    Load(WriteSound("short.wav", 3 * kBlock));
    // Looping is on when the window opens and would keep the file playing, so it is switched off
    // first.
    Hit(player, "loop", 0);
    Hit(player, "bPly");
    EXPECT_FALSE(MixBlock()[0] == 0.0f);
    for (int i = 0; i < 3; ++i)
        MixBlock();
    // Removes the TalkStart of the play button. The TalkEnd expected below can then come only from
    // the tick: the mix reaches the end, and the window's timer acts on it.
    engine().Clear();
    Tick(PlayerWindow::kTimerPeriod);
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"TalkEnd"}));
    EXPECT_FALSE(player->Handler().IsPlaying());
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 0u);
    EXPECT_EQ(Value(player, "scro"), 0);
    EXPECT_TRUE(Active(player, "bPly"));
}

TEST_F(PlayerWindowTest, ALoopedFileKeepsPlaying)
{
    // The file is exactly one block long, so four blocks run through its end several times; the
    // tick must not take that for the end of playing.
    Load(WriteSound("short.wav", kBlock));
    Hit(player, "bPly");
    for (int i = 0; i < 4; ++i)
        MixBlock();
    Tick(PlayerWindow::kTimerPeriod);
    EXPECT_TRUE(player->Handler().IsPlaying());
}

// The window keeps one set of gains for playing and another for talking over the file, and the
// sliders show the set in use. Space talks while it is held, Tab switches over on one press and
// back on the next.
TEST_F(PlayerWindowTest, SpaceTalksOverTheFileWithItsOwnGains)
{
    player->OnKeyDown(' ');
    EXPECT_EQ(Value(player, "tako"), 1);
    EXPECT_EQ(Gains(), (std::vector<long>{200, 100, 1000}));
    // Changes the talking set only: releasing the key brings back 1000 for playing, and the 300
    // shows again when Tab turns talking on.
    Hit(player, "send", 300);
    player->OnKeyUp(' ');
    EXPECT_EQ(Value(player, "tako"), 0);
    EXPECT_EQ(Gains(), (std::vector<long>{1000, 500, 0}));
    EXPECT_FLOAT_EQ(player->Handler().GetGain(PlayerHandler::kSend), 1.0f);
    player->OnKeyDown('\t');
    EXPECT_EQ(Gains(), (std::vector<long>{300, 100, 1000}));
    player->OnKeyDown('\t');
    EXPECT_EQ(player->Handler().GetMode(), 0);
}

TEST_F(PlayerWindowTest, ASeekWaitsForTheNextBlockWhilePlayingAndActsAtOnceWhenStopped)
{
    // 100 seconds are 4,410,000 samples, and the scroll bar runs from 0 to 1000. Position 500 is
    // therefore sample 2,205,000, and 905 is sample 3,991,050.
    Load(WriteSound("long.wav", 100 * 44100));
    Hit(player, "scro", 500);
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 50u * 44100);
    Hit(player, "bPly");
    Hit(player, "scro", 905);
    // Still the old position: while a file plays, the mix applies the seek, so that the position
    // does not change in the middle of a block.
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 50u * 44100);
    MixBlock();
    // The block first jumps to the new position and then plays 512 samples from there.
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 3991050u + kBlock);
    Tick(PlayerWindow::kTimerPeriod);
    // Sample 3,991,562 lies at 90.51 seconds, which is cut to tenths.
    EXPECT_EQ(Text(player, "time"), "00:01:30.5");
    EXPECT_EQ(Value(player, "scro"), 905);
    // Rewinding a playing file waits for the next block in the same way, so the position after it
    // is one block and not 0.
    Hit(player, "bRew");
    MixBlock();
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), static_cast<unsigned long>(kBlock));
}

TEST_F(PlayerWindowTest, AFileThatCannotBeReadLeavesThePlayerEmptyAndSaysWhatItReads)
{
    const std::string path = folder / "notes.txt";
    TempFolder::WriteFile(path, "not a sound");
    Load(path);
    // The recording engine gives the key back as it is.
    EXPECT_EQ(Text(player, "titn"), "]Cannot load. Use a WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3 sound file.[");
    for (const char* item : {"bPly", "bStp", "bRew", "scro"})
        EXPECT_FALSE(Active(player, item)) << item;
    // A path is remembered only after a successful load; otherwise the next opening would try the
    // unreadable file again.
    EXPECT_EQ(engine().Count("WriteSetting(ui.player.audiofile"), 0);
}

TEST_F(PlayerWindowTest, TheLastFileComesBackOnTheFirstTickOfTheNextOpening)
{
    const std::string path = WriteSound("tone.wav", 44100);
    Load(path);
    EXPECT_EQ(engine().settings["ui.player.audiofile"], path);
    Close(player);
    player = Open<PlayerWindow>("aupl");
    // Opening alone does not load the remembered file. The first tick starts the load, so the
    // button is still inactive here.
    EXPECT_FALSE(Active(player, "bPly"));
    Tick(PlayerWindow::kTimerPeriod);
    WaitForLoad();
    EXPECT_EQ(Text(player, "titn"), path);
    EXPECT_TRUE(Active(player, "bPly"));
    // The file is already at 44100 Hz, so its length is kept to the sample.
    EXPECT_EQ(player->Handler().GetFileLength(), 44100);
}

TEST_F(PlayerWindowTest, ALoadUnderWayShowsTheFileAndHowMuchIsLoadedAndKeepsTheWindowUsable)
{
    const std::string path = WriteLongSound();
    Choose(path);
    EXPECT_EQ(Text(player, "titn"), path);
    // rfind with position 0 finds the text only at the very beginning, which makes this a test for
    // the prefix.
    EXPECT_EQ(Text(player, "time").rfind("]Loading[ ", 0), 0u) << Text(player, "time");
    for (const char* item : {"bPly", "bStp", "bRew", "scro"})
        EXPECT_FALSE(Active(player, item)) << item;
    EXPECT_TRUE(Active(player, "bCho"));

    // The share shown grows as the worker converts, while the window answers.
    int shown = 0;
    // The conversion runs in real time on a worker, so the wait is bounded by a clock and not by a
    // number of ticks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown == 0 && player->IsLoading() && std::chrono::steady_clock::now() < deadline)
    {
        Tick(PlayerWindow::kTimerPeriod);
        // Reads the number after the prefix, 37 from "]Loading[ 37%". If the load has just ended,
        // the text is "00:00:00.0", as long as the ten-character prefix, so atoi sees an empty
        // string and gives 0.
        shown = std::atoi(Text(player, "time").c_str() + std::string("]Loading[ ").size());
    }
    ASSERT_TRUE(player->IsLoading()) << "the long file loaded before a share was seen";
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    EXPECT_EQ(Text(player, "time").back(), '%');
    Hit(player, "tako", 1);
    EXPECT_EQ(Gains(), (std::vector<long>{200, 100, 1000}));

    WaitForLoad();
    // 960,000 samples at 8000 Hz become about 5,292,000 at 44100 Hz; the resampler may differ from
    // that by a few at the ends.
    EXPECT_NEAR(player->Handler().GetFileLength(), 120 * 44100, 64);
    EXPECT_EQ(Text(player, "time"), "00:00:00.0");
    EXPECT_EQ(engine().settings["ui.player.audiofile"], path);
    Hit(player, "bPly");
    EXPECT_NE(MixBlock()[0], 0.0f);
}

// A new choice or closing the window drops the load under way: its file never plays
// and is never remembered.
TEST_F(PlayerWindowTest, ANewChoiceOrClosingTheWindowCancelsTheLoad)
{
    const std::string longPath = WriteLongSound();
    const std::string shortPath = WriteSound("short.wav", 3 * kBlock);
    // The first load is not waited for, so the second choice arrives while it is under way.
    Choose(longPath);
    Load(shortPath);
    EXPECT_EQ(Text(player, "titn"), shortPath);
    EXPECT_EQ(player->Handler().GetFileLength(), 3 * kBlock);
    // One write in all: the long file, had its load gone on, would have added a second.
    EXPECT_EQ(engine().Count("WriteSetting(ui.player.audiofile"), 1);
    EXPECT_EQ(engine().settings["ui.player.audiofile"], shortPath);

    // This time a loaded file is being replaced: the short one is still in the player, but cannot
    // be started any more.
    Choose(longPath);
    EXPECT_TRUE(player->IsLoading());
    EXPECT_FALSE(Active(player, "bPly")) << "the file being replaced does not play";
    Close(player);
    player = nullptr;
    EXPECT_EQ(engine().Count("WriteSetting(ui.player.audiofile"), 1);
    EXPECT_EQ(engine().settings["ui.player.audiofile"], shortPath);
}

// A channel change during playing starts a new talk only if a connection was reported before it.
// The first "chan" therefore leaves the count at the 1 from the play button, and the one after
// "conn" raises it to 2.
TEST_F(PlayerWindowTest, ANewChannelGetsTheTalkAgainOnceConnected)
{
    Load(WriteSound("tone.wav", 44100));
    Hit(player, "bPly");
    player->OnCommand(kivCode("chan"), 0, nullptr);
    EXPECT_EQ(engine().Count("TalkStart"), 1);
    player->OnCommand(kivCode("conn"), 0, nullptr);
    player->OnCommand(kivCode("chan"), 0, nullptr);
    EXPECT_EQ(engine().Count("TalkStart"), 2);
}

TEST(TenthsClock, ShowsHoursMinutesSecondsAndTenths)
{
    // Tenths are cut, not rounded: one tenth is 4410 samples, so 4409 still shows 0. The last case
    // is 3661 seconds, which carries into all three fields.
    const struct
    {
        long samples;
        const char* shown;
    } cases[] = {
        {0, "00:00:00.0"},
        {4409, "00:00:00.0"},
        {static_cast<long>(25.3 * 44100), "00:00:25.3"},
        {static_cast<long>(90.5 * 44100), "00:01:30.5"},
        {3600L * 44100 + 61L * 44100, "01:01:01.0"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(std::string(VokeriApplication::TenthsClock::Format(test.samples).c_text()), test.shown)
            << test.samples;
}
