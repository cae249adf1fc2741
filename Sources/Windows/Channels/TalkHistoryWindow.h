#pragma once
#include "kivWindow.h"
#include "kivText.h"
#include "kivUiScrollHelper.h"
#include "someVector.h"

#include <ctime>

namespace VokeriApplication
{
// The window 'tahi' that lists the last talks and yields heard on the channel, newest
// first, while it exists: the main panel feeds it (EventStart, EventEnd) and closing the
// window forgets the history. A plain window, not a modal one: it is kept open beside the
// main window while the user works there. UI thread only.
class TalkHistoryWindow : public kivWindow
{
public:
    static constexpr size_t kMostEvents = 100;
    static constexpr char kPlaceSetting[] = "ui.windowpositionandsize.talkhistory";

    struct TalkElem
    {
        kivText name;
        kivText quality;
        kivText start;    // local time "hh:mm:ss"
        kivText duration; // empty while open, "mm:ss" once ended, "Yields" for a yield
        time_t startTime = 0;
        kivText code;
        bool yield = false;
    };

    class TalkList : public someVector<TalkElem*>
    {
    };

    ~TalkHistoryWindow() override;

    void OnSizeChanged() override;
    void OnOpen() override;
    void OnClose() override;
    // Nothing: the window is laid out by its layout alone.
    void OnCreatePrepare() override;

    // A talk starts (closing the one before it) or somebody yields, at `at` on the
    // window's clock: the feed may hand it on a moment after it happened, once the
    // talker's details have come.
    void EventStart(kivText name, kivText quality, kivText code, bool yield, time_t at);
    // The open talk, if any, gets its duration up to `at`.
    void EventEnd(time_t at);
    void UpdateList();
    // The window's clock: seconds since the epoch.
    virtual time_t Now();

private:
    // The open talk, if any, gets its duration; the list is not redrawn.
    void CloseOpenTalk(time_t at);
    static void ShowEvent(kivUbo& row, const TalkElem& event);

    TalkList events; // index 0 the newest
    kivUiScrollHelper list;
};
}
