// The player window headless: talks follow the transmit switch, the audio thread's mix
// is driven by hand through the handler the panel was given, and the gains, positions
// and load errors show on the window's items.
#include "PlayerWindow.h"

#include "../../Audio/WaveBytes.h"
#include "MediaWindowFixture.h"
#include "TenthsClock.h"

#include <gtest/gtest.h>

using namespace mediatest;
using VokeriApplication::PlayerHandler;
using VokeriApplication::PlayerWindow;

namespace
{
constexpr int kBlock = 512;

class PlayerWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        player = Open<PlayerWindow>("aupl");
    }

    // A mono 44100 Hz WAV file of that many samples of a quiet tone.
    std::string WriteSound(const char* name, size_t samples)
    {
        std::vector<int16_t> tone(samples);
        for (size_t i = 0; i < samples; ++i)
            tone[i] = static_cast<int16_t>(i % 2 ? 1000 : -1000);
        const std::string path = folder / name;
        TempFolder::WriteFile(path, WaveBytes::Riff(WaveBytes::PcmFormat(1) + WaveBytes::Chunk("data", WaveBytes::Samples(tone))));
        return path;
    }

    void Load(const std::string& path)
    {
        kivPath file;
        file.FromSystemPath(path.c_str());
        player->OnOpenDocument(file);
    }

    // The handler the panel was given to install in the sound stream.
    PlayerHandler& Installed() { return *reinterpret_cast<PlayerHandler*>(panel->Last("flpl")); }

    // One block through the sound stream's mix; returns the microphone side.
    std::vector<float> MixBlock()
    {
        std::vector<float> mic(kBlock, 0.0f), out(kBlock, 0.0f);
        Installed().PreMix(mic.data(), kBlock);
        Installed().PostMix(out.data(), kBlock);
        return mic;
    }

    std::vector<long> Gains() { return {Value(player, "send"), Value(player, "thru"), Value(player, "micl")}; }

    PlayerWindow* player = nullptr;
};
}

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
    Load(WriteSound("short.wav", 3 * kBlock));
    Hit(player, "loop", 0);
    Hit(player, "bPly");
    EXPECT_FALSE(MixBlock()[0] == 0.0f);
    for (int i = 0; i < 3; ++i)
        MixBlock();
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
    Load(WriteSound("short.wav", kBlock));
    Hit(player, "bPly");
    for (int i = 0; i < 4; ++i)
        MixBlock();
    Tick(PlayerWindow::kTimerPeriod);
    EXPECT_TRUE(player->Handler().IsPlaying());
}

TEST_F(PlayerWindowTest, SpaceTalksOverTheFileWithItsOwnGains)
{
    player->OnKeyDown(' ');
    EXPECT_EQ(Value(player, "tako"), 1);
    EXPECT_EQ(Gains(), (std::vector<long>{200, 100, 1000}));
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
    Load(WriteSound("long.wav", 100 * 44100));
    Hit(player, "scro", 500);
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 50u * 44100);
    Hit(player, "bPly");
    Hit(player, "scro", 905);
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 50u * 44100);
    MixBlock();
    EXPECT_EQ(player->Handler().GetPlayer().GetPlaybackPos(), 3991050u + kBlock);
    Tick(PlayerWindow::kTimerPeriod);
    EXPECT_EQ(Text(player, "time"), "00:01:30.5");
    EXPECT_EQ(Value(player, "scro"), 905);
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
    EXPECT_EQ(engine().Count("WriteSetting(ui.player.audiofile"), 0);
}

TEST_F(PlayerWindowTest, TheLastFileComesBackOnTheFirstTickOfTheNextOpening)
{
    const std::string path = WriteSound("tone.wav", 44100);
    Load(path);
    EXPECT_EQ(engine().settings["ui.player.audiofile"], path);
    Close(player);
    player = Open<PlayerWindow>("aupl");
    EXPECT_FALSE(Active(player, "bPly"));
    Tick(PlayerWindow::kTimerPeriod);
    EXPECT_EQ(Text(player, "titn"), path);
    EXPECT_TRUE(Active(player, "bPly"));
    EXPECT_EQ(player->Handler().GetFileLength(), 44100);
}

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
