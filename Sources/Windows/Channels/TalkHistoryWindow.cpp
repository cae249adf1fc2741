/*
 * Keeps a bounded history of talks and yields and shows it through a scroll helper. EventStart and
 * EventEnd change the history and then call UpdateList, which has the rows made for the new count;
 * the row filler reads the events by index. A talk counts as open while its duration is empty and
 * it is not a yield. Times come from the caller, so a length is the difference of two times handed
 * in.
 */
#include "Windows/Channels/TalkHistoryWindow.h"

#include "Application/UiWindowPositionAndSize.h"
#include "Windows/WindowTexts.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
kivText ClockText(time_t when)
{
    struct tm local = {};
    localtime_r(&when, &local);
    kivText text;
    text.SetStdFormat("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

kivText DurationText(time_t seconds)
{
    kivText text;
    // Minutes do not wrap into hours: 125 seconds give "02:05" and 3725 give "62:05".
    text.SetStdFormat("%02ld:%02ld", static_cast<long>(seconds / 60), static_cast<long>(seconds % 60));
    return text;
}
}

TalkHistoryWindow::~TalkHistoryWindow() = default;

time_t TalkHistoryWindow::Now()
{
    return time(nullptr);
}

void TalkHistoryWindow::OnCreatePrepare()
{
}

void TalkHistoryWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPositionAndSize::Load(kPlaceSetting, this);
    ApplyMagnets();
    list.SetContainersType(kivCode("iCon"));
    list.Setup(GetItemNamed(kivCode("pane")), kivCode("list"), 0, kivCode("scro"), false);
    list.ActivateMagnets(true);
    list.AssociateScrollersHit();
    list.ActivateAlternateBackground(true);
    list.SetRowFiller([this](kivUbo& row, long entry) { ShowEvent(row, *events[static_cast<size_t>(entry)]); });
    list.ApplyMagnets();
    list.RecalcScrollers();
}

void TalkHistoryWindow::OnSizeChanged()
{
    ApplyMagnets();
    list.RecalcScrollers();
}

void TalkHistoryWindow::OnClose()
{
    UiWindowPositionAndSize::Save(kPlaceSetting, this);
}

void TalkHistoryWindow::EventStart(kivText name, kivText quality, kivText code, bool yield, time_t at)
{
    // A yield leaves the open talk running; a new talk ends it at the moment the new one starts.
    if (!yield)
        CloseOpenTalk(at);
    auto* event = new TalkElem;
    event->name = name;
    event->quality = quality;
    event->code = code;
    event->startTime = at;
    event->start = ClockText(event->startTime);
    if (yield)
        event->duration = kivText("Yields");
    event->yield = yield;
    events.insert(events.begin(), event);
    while (events.size() > kMostEvents)
    {
        // The list holds bare pointers, so the oldest element is deleted before its pointer is
        // removed.
        delete events.back();
        events.pop_back();
    }
    UpdateList();
}

void TalkHistoryWindow::EventEnd(time_t at)
{
    CloseOpenTalk(at);
    UpdateList();
}

void TalkHistoryWindow::CloseOpenTalk(time_t at)
{
    for (TalkElem* event : events)
    {
        // At most one talk is open, since EventStart closes the previous one before adding
        // another. Newer yields may stand in front of it and are passed over.
        if (!event->yield && event->duration.IsEmpty())
        {
            // A clock set back meanwhile gives no negative length.
            event->duration = DurationText(std::max<time_t>(0, at - event->startTime));
            break;
        }
    }
}

void TalkHistoryWindow::UpdateList()
{
    list.CreateFor(static_cast<long>(events.size()));
}

void TalkHistoryWindow::ShowEvent(kivUbo& row, const TalkElem& event)
{
    row.SetItemNameText(kivCode("star"), event.start);
    row.SetItemNameText(kivCode("dura"), event.duration);
    row.SetItemNameText(kivCode("name"), event.name);
    row.SetItemNameText(kivCode("qual"), event.quality);
    row.SetItemNameText(kivCode("opco"), event.code);
}
}
