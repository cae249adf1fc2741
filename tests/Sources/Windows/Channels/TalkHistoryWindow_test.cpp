/*
 * Drives the talk list with start and end events and reads the rows it shows back as text. The
 * fixture registers a subclass whose clock is a plain field, so a test decides when a talk starts
 * and how long it lasts. A start puts a row on top, and an end gives the open talk its length. The
 * last test closes and reopens the window to see its place and size come back from the settings.
 */
#include "Windows/Channels/TalkHistoryWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::TalkHistoryWindow;

namespace
{
// The window on a clock the test sets.
class ClockedTalkHistory : public TalkHistoryWindow
{
public:
    time_t now = 1700000000;

protected:
    time_t Now() override { return now; }
};

// Converts through the machine's own time zone, so the expected text fits wherever the tests run,
// provided the window shows local time too.
std::string LocalClock(time_t when)
{
    struct tm local = {};
    localtime_r(&when, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

class TalkHistoryWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<ClockedTalkHistory>("tahi");
        WindowFixture::SetUp();
        window = Open<ClockedTalkHistory>("tahi");
        // A null window ends the test here, so the test bodies use the pointer without checking
        // it.
        ASSERT_NE(window, nullptr);
    }

    // Looked up afresh on each call, so it stays right after a test has replaced the window.
    kivUbo* Rows() { return window->GetItemNamed(kivCode("pane"), kivCode("list"), kivCode("cont")); }
    long RowCount() { return Rows()->GetCount(); }
    // Row i as "start|duration|name|quality|code".
    std::string Row(long i)
    {
        // The result is used unchecked: i must be below RowCount().
        kivUbo* row = Rows()->GetItemIndex(i);
        std::string shown;
        for (const char* item : {"star", "dura", "name", "qual", "opco"})
        {
            kivText text;
            row->GetItemNameText(Code(item), text);
            // The bar is left out while the text is still empty, which works because the start
            // time comes first and has text. A later empty item keeps its bar, hence the "||" of
            // an open talk.
            shown += std::string(shown.empty() ? "" : "|") + text.c_text();
        }
        return shown;
    }
    void Talk(const char* name, bool yield = false)
    {
        // The code is made from the name, "ann" giving "op-ann", so a row that mixed two talks
        // would show it.
        window->EventStart(kivText(name), kivText("*"), kivText((std::string("op-") + name).c_str()), yield,
                           window->now);
    }
    // Seconds pass on the window's clock.
    void Pass(time_t seconds) { window->now += seconds; }

    Headless<ClockedTalkHistory>* window = nullptr;
};
}

TEST_F(TalkHistoryWindowTest, OpensEmptyAndShowsEachTalkNewestFirst)
{
    EXPECT_EQ(RowCount(), 0);
    const time_t first = window->now;
    Talk("ann");
    EXPECT_EQ(Row(0), LocalClock(first) + "||ann|*|op-ann") << "open talks have no length yet";
    Pass(125);
    window->EventEnd(window->now);
    // 125 s are 2 minutes and 5 seconds.
    EXPECT_EQ(Row(0), LocalClock(first) + "|02:05|ann|*|op-ann");
    Pass(5);
    Talk("ben");
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(Row(0), LocalClock(first + 130) + "||ben|*|op-ben");
    EXPECT_EQ(Row(1), LocalClock(first) + "|02:05|ann|*|op-ann");
}

TEST_F(TalkHistoryWindowTest, LengthsOfTalksThatEnd)
{
    const struct
    {
        const char* what;
        // Reaches the window through the fixture, so it acts on the one the loop has just opened,
        // not on the one that was open when the table was built.
        std::function<void()> events;
        std::vector<std::string> lengths; // newest first
    } cases[] = {
        {"a second start ends the first",
         [&] {
             Talk("a");
             Pass(7);
             Talk("b");
         },
         {"", "00:07"}},
        {"an end without an open talk only redraws",
         [&] {
             Talk("a");
             Pass(3);
             window->EventEnd(window->now);
             Pass(3);
             // If this second end still counted, the length would be 00:06.
             window->EventEnd(window->now);
         },
         {"00:03"}},
        {"a yield neither ends the talk nor gets a length",
         [&] {
             Talk("a");
             Pass(2);
             // The yield gets a row of its own above the talk, which runs on: 2 + 4 = 6 s.
             Talk("b", true);
             Pass(4);
             window->EventEnd(window->now);
         },
         {"Yields", "00:06"}},
        {"minutes run past 99",
         [&] {
             Talk("a");
             // 6009 s are 100 * 60 + 9; the minutes are not carried into hours.
             Pass(6000 + 9);
             window->EventEnd(window->now);
         },
         {"100:09"}},
        {"a clock set back gives no negative length",
         [&] {
             Talk("a");
             Pass(-30);
             window->EventEnd(window->now);
         },
         {"00:00"}},
    };
    for (const auto& c : cases)
    {
        // A fresh window for each case, so no rows carry over from the one before.
        window->Destroy();
        window = Open<ClockedTalkHistory>("tahi");
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(RowCount(), 0) << c.what << ": a new window starts empty";
        c.events();
        std::vector<std::string> lengths;
        for (long i = 0; i < RowCount(); ++i)
        {
            kivText length;
            Rows()->GetItemIndex(i)->GetItemNameText(kivCode("dura"), length);
            lengths.push_back(length.c_text());
        }
        EXPECT_EQ(lengths, c.lengths) << c.what;
    }
}

TEST_F(TalkHistoryWindowTest, KeepsTheHundredNewestEvents)
{
    // 101 events for a list of 100. Every tenth is a yield, t0 and t100 among them, so yields
    // count towards the limit as talks do.
    for (int i = 0; i <= 100; ++i)
        Talk(("t" + std::to_string(i)).c_str(), i % 10 == 0);
    // The list is as high as 100 rows; rows are built for those in view.
    const long rowHeight = Rows()->GetItemIndex(0)->GetHeight();
    ASSERT_EQ(Rows()->GetHeight(), 100 * rowHeight);
    EXPECT_NE(Row(0).find("|t100|"), std::string::npos);
    // A window tall enough for all of them shows all of them.
    window->SetPositionAndSize(0, 0, 360, 300 + 100 * rowHeight);
    window->OnSizeChanged();
    ASSERT_EQ(RowCount(), 100);
    // The bars make the match exact: a bare "t1" would also be found in "t10".
    EXPECT_NE(Row(99).find("|t1|"), std::string::npos) << "the oldest, t0, went";
}

TEST_F(TalkHistoryWindowTest, ItsPlaceAndSizeAreKeptAcrossOpenings)
{
    window->SetPositionAndSize(40, 60, 400, 320);
    window->OnClose();
    // Stored as left, top, right, bottom: 40 + 400 = 440 and 60 + 320 = 380.
    EXPECT_EQ(engine().settings[TalkHistoryWindow::kPlaceSetting], "40,60,440,380");
    window->Destroy();
    window = Open<ClockedTalkHistory>("tahi");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWidth(), 400);
    EXPECT_EQ(window->GetHeight(), 320);
    // The 32 beside the list stay fixed, so a window 400 wide leaves it 368.
    EXPECT_EQ(Rows()->GetParent()->GetWidth(), 400 - 360 + 328) << "the list follows the window";
}
