/*
 * Counts down in one-second ticks and, at zero, presses play in another window unless a listed
 * person is on the channel. Arm reads the interval and starts a round, the timer callback counts
 * it down, and at zero it starts the check and arms the next round. The check ends in a callback,
 * so the press may come after the new round has begun.
 */
#include "Windows/Media/TimedPlayerWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Media/MediaWindowSupport.h"
#include "Application/UiWindowPosition.h"
#include "Windows/WindowTexts.h"

#include <cstdio>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr const char* kPositionKey = "ui.windowposition.timedaudioplayer";
constexpr long kSecondsPerMinute = 60;
}

void TimedPlayerWindow::OnCreatePrepare()
{
    MediaWindowSupport::PrepareSmallWindow(*this);
    kivWindow::OnCreatePrepare();
}

void TimedPlayerWindow::OnOpen()
{
    kivWindow::OnOpen();
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPositionKey, this);
    armed = false;
    countdown = 0;
    SetItemNameText(kivCode("edmi"), "60");
    AbleButtons();
    TimerStart(kTimerPeriod, false, false);
}

void TimedPlayerWindow::OnClose()
{
    // Ticks and the pending details request both work on this window, so they end before the base
    // class closes it.
    TimerStop();
    onChannel.Drop();
    UiWindowPosition::Save(kPositionKey, this);
    kivWindow::OnClose();
}

long TimedPlayerWindow::IntervalSeconds(const kivText& text)
{
    // "2" gives 120 seconds and ".30" gives 30; "1.30" also gives 30, since the part before the
    // point is not read.
    if (!text.HasCharacter('.'))
        return text.ToLong() * kSecondsPerMinute;
    return text.Item(1, '.').ToLong();
}

void TimedPlayerWindow::AbleButtons()
{
    SetItemNameActive(kivCode("bStp"), armed);
    SetItemNameActive(kivCode("bPly"), !armed);
}

// An interval that is not above 0 would count down for ever: it is refused.
void TimedPlayerWindow::Arm()
{
    kivText interval;
    GetItemNameText(kivCode("edmi"), interval);
    const long seconds = IntervalSeconds(interval);
    if (seconds <= 0)
    {
        Disarm();
        SetItemNameText(kivCode("tile"), WindowTexts::MarkedText(*this, "]The interval must be more than 0.[").c_str());
        return;
    }
    // Above 0 here, so counting down by one meets 0 exactly.
    countdown = seconds;
    armed = true;
    AbleButtons();
}

void TimedPlayerWindow::Disarm()
{
    // Dropping the request keeps a check begun before the stop from pressing play afterwards.
    onChannel.Drop();
    armed = false;
    AbleButtons();
}

void TimedPlayerWindow::OnHitName(unsigned long name)
{
    if (name == kivCode("bPly"))
        Arm();
    else if (name == kivCode("bStp"))
        Disarm();
    else
        kivWindow::OnHitName(name);
}

// The label is translated on its own: a translation is never used as a format.
void TimedPlayerWindow::ShowCountdown()
{
    char clock[40];
    std::snprintf(clock, sizeof clock, " %02ld:%02ld:%02ld", countdown / 3600, (countdown / 60) % 60, countdown % 60);
    const std::string text = WindowTexts::MarkedText(*this, "]Time to event:[") + clock;
    SetItemNameText(kivCode("tile"), text.c_str());
}

// The people's names come with their details, which the engine may have to fetch: the
// play button is pressed, or not, once they have come.
void TimedPlayerWindow::PlayUnlessListedPersonOnChannel()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    Vokeri::ChannelInfo channel;
    // Without channel data this event passes without a press; the rounds go on.
    if (!engine || !engine->ReadChannelInfo(channel))
        return;
    onChannel.Start(*this, *engine, channel.users, [this](const std::vector<Vokeri::UserInfo>& people) {
        if (!ListedAmong(people))
            PressPlay();
    });
}

bool TimedPlayerWindow::ListedAmong(const std::vector<Vokeri::UserInfo>& people)
{
    kivText listed;
    GetItemNameText(kivCode("peop"), listed);
    for (const Vokeri::UserInfo& person : people)
    {
        long index = 0;
        // A person without a name cannot be matched and does not hold back the play.
        if (!person.name.empty() && kivText(person.name.c_str()).FindSimilarItem(listed, index))
            return true;
    }
    return false;
}

void TimedPlayerWindow::PressPlay()
{
    if (kivUbo* manager = GetWindowManager())
        manager->GetItemNamed(kivCode("aupl"), kivCode("bPly"))->OnHit();
}

void TimedPlayerWindow::OnTimerCallback()
{
    if (!armed)
        return;
    --countdown;
    ShowCountdown();
    if (countdown != 0)
        return;
    PlayUnlessListedPersonOnChannel();
    // The field is read anew each round, so an edit counts from the next one. If it no longer
    // holds a value above 0, Arm disarms and drops a check still under way.
    Arm();
}
}
