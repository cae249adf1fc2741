// The timed player headless: the interval table, the countdown, the refusal of an
// interval that would never fire, and the events that press the open player's play
// button unless a listed person is on the channel.
#include "Windows/Media/TimedPlayerWindow.h"

#include "WaveBytes.h"
#include "Windows/Media/MediaWindowFixture.h"
#include "Windows/Media/PlayerWindow.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

using namespace mediatest;
using VokeriApplication::PlayerWindow;
using VokeriApplication::TimedPlayerWindow;

namespace
{
// The timed player is open in each test; a player window is added only where an event should find
// one. Arm and Seconds drive the countdown, and what an event starts is awaited through OnChannel
// before the result is checked.
class TimedPlayerWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        timed = Open<TimedPlayerWindow>("plut");
    }

    // Does what a user does: types the interval and hits play. An interval of 0 or less leaves the
    // timer unarmed.
    void Arm(const char* interval)
    {
        timed->SetItemNameText(Code("edmi"), interval);
        Hit(timed, "bPly");
    }
    // One timer period takes one second off the countdown, so n ticks stand for n seconds without
    // real waiting.
    void Seconds(int n) { Tick(TimedPlayerWindow::kTimerPeriod, n); }
    // The player window with a short sound loaded; null when it does not load.
    PlayerWindow* OpenPlayerWithSound()
    {
        auto* player = Open<PlayerWindow>("aupl");
        const std::string sound = folder / "tone.wav";
        // Three samples are enough, as no test here runs the mix: the playback does not advance
        // and cannot reach the end.
        TempFolder::WriteFile(sound, WaveBytes::Riff(WaveBytes::PcmFormat(1) +
                                                     WaveBytes::Chunk("data", WaveBytes::Samples({100, -100, 100}))));
        kivPath file;
        file.FromSystemPath(sound.c_str());
        player->OnOpenDocument(file);
        return TickUntil([&] { return !player->IsLoading(); }, PlayerWindow::kTimerPeriod) ? player : nullptr;
    }
    static bool EndsWith(const std::string& text, const std::string& end)
    {
        // The length is compared first, because the subtraction would wrap around for a text
        // shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    TimedPlayerWindow* timed = nullptr;
};
}

TEST(TimedPlayerInterval, MinutesOrSecondsAfterAPoint)
{
    // A number without a point is minutes. After a point the digits are whole seconds and the part
    // before it is dropped, so "1.30" is 30 seconds and ".5" is 5, not half a minute. Text that is
    // no number gives 0.
    const struct
    {
        const char* text;
        long seconds;
    } cases[] = {
        {"2", 120}, {"60", 3600}, {"0.45", 45}, {"1.30", 30}, {".5", 5}, {"0", 0}, {"-1", -60}, {"soon", 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TimedPlayerWindow::IntervalSeconds(kivText(test.text)), test.seconds) << test.text;
}

TEST_F(TimedPlayerWindowTest, ArmingCountsDownFromTheInterval)
{
    EXPECT_EQ(Text(timed, "edmi"), "60");
    EXPECT_TRUE(Active(timed, "bPly"));
    EXPECT_FALSE(Active(timed, "bStp"));
    Arm("2");
    EXPECT_FALSE(Active(timed, "bPly"));
    EXPECT_TRUE(Active(timed, "bStp"));
    Seconds(1);
    // Two minutes less one tick are 119 seconds. Only the end is compared, since other words come
    // before the time.
    EXPECT_TRUE(EndsWith(Text(timed, "tile"), " 00:01:59")) << Text(timed, "tile");
    Hit(timed, "bStp");
    // Ticks after the stop must not change the time shown, which stays where it was stopped.
    Seconds(5);
    EXPECT_TRUE(EndsWith(Text(timed, "tile"), " 00:01:59"));
    EXPECT_TRUE(Active(timed, "bPly"));
}

TEST_F(TimedPlayerWindowTest, AnIntervalThatWouldNeverFireIsRefused)
{
    // "1.0" looks like a minute but means 0 seconds, since only the part after the point counts;
    // "-5" gives -300 and "none" gives 0.
    for (const char* interval : {"0", "-5", "1.0", "none"})
    {
        Arm(interval);
        EXPECT_FALSE(timed->IsArmed()) << interval;
        EXPECT_TRUE(Active(timed, "bPly")) << interval;
        EXPECT_NE(Text(timed, "tile").find("The interval must be more than 0."), std::string::npos) << interval;
    }
}

TEST_F(TimedPlayerWindowTest, AnEventPlaysUnlessAListedPersonIsOnTheChannel)
{
    PlayerWindow* player = OpenPlayerWithSound();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Active(player, "bPly"));
    engine().channel.users = {7, 8};
    engine().people[7].name = "Anna";
    engine().people[8].name = "Boss";
    // Names are compared whole and without regard to case, and the list is split at commas only. A
    // blank after the comma stays part of the name, so " Boss" matches nobody and the event plays.
    const struct
    {
        const char* listed;
        bool plays;
    } cases[] = {
        {"", true},
        {"boss", false},
        {"carl,BOSS", false},
        {"carl, Boss", true},
    };
    for (const auto& test : cases)
    {
        // Stops what the case before may have started, so that IsPlaying tells about this event
        // alone.
        Hit(player, "bStp");
        timed->SetItemNameText(Code("peop"), test.listed);
        Arm("0.3");
        // Cleared after arming, so a TalkStart found below comes from the event.
        engine().Clear();
        Seconds(3);
        // The event looks up the people in a task that may outlast the tick; checking before it
        // ends could miss the play button being pressed.
        windowtest::AwaitTask(app.clock, timed->OnChannel());
        EXPECT_EQ(player->Handler().IsPlaying(), test.plays) << test.listed;
        EXPECT_EQ(engine().Called("TalkStart"), test.plays) << test.listed;
        EXPECT_TRUE(timed->IsArmed()) << test.listed;
        // The countdown starts again at the full 3 seconds whether the event played or was held
        // back.
        EXPECT_EQ(timed->Countdown(), 3) << test.listed;
        Hit(timed, "bStp");
    }
}

// An event that finds no player window does nothing, yet the timer stays armed and starts again
// from 2, so a player opened later is still served.
TEST_F(TimedPlayerWindowTest, WithoutAPlayerWindowEventsPassAndTheCountdownRestarts)
{
    Arm("0.2");
    Seconds(2);
    windowtest::AwaitTask(app.clock, timed->OnChannel());
    EXPECT_TRUE(timed->IsArmed());
    EXPECT_EQ(timed->Countdown(), 2);
    EXPECT_FALSE(engine().Called("TalkStart"));
}

// A service that does not answer: the event waits for the people's details while the
// countdown goes on and the buttons answer; the play button is pressed once they come,
// unless the user stopped the timer meanwhile.
TEST_F(TimedPlayerWindowTest, AnEventWaitsForTheDetailsWhileTheServiceIsSilent)
{
    PlayerWindow* player = OpenPlayerWithSound();
    ASSERT_NE(player, nullptr);
    engine().channel.users = {7};
    engine().people[7].name = "Anna";
    // A listed name makes the event ask for the people's details. Anna is not on the list, so once
    // they arrive the file may play.
    timed->SetItemNameText(Code("peop"), "boss");
    for (const bool stopped : {false, true})
    {
        SCOPED_TRACE(stopped ? "stopped meanwhile" : "left armed");
        Hit(player, "bStp");
        engine().stall.Close();
        Arm("0.2");
        // The event comes at the second tick and the countdown restarts at 2; the third tick
        // brings it to 1 although the details are still awaited.
        Seconds(3);
        EXPECT_EQ(timed->Countdown(), 1) << "the countdown goes on";
        EXPECT_FALSE(player->Handler().IsPlaying());
        if (stopped)
            Hit(timed, "bStp");
        EXPECT_EQ(timed->IsArmed(), !stopped);
        engine().stall.Open();
        windowtest::AwaitTask(app.clock, timed->OnChannel());
        // The answer arrives in both rounds, but a stop in between must win: the event has to look
        // again whether the timer is armed before it presses play.
        EXPECT_EQ(player->Handler().IsPlaying(), !stopped);
        Hit(timed, "bStp");
    }
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}
