/*
 * Checks the way from a remote control's buttons to talk and scan calls, at two levels.
 * RemoteButtonDelegate is fed button numbers directly, and its log lines are gathered in a shared
 * vector. RemoteControllers is given the read end of a pipe, into which the tests write
 * input_event records as a device would deliver them. A recording delegate turns the outcome into
 * a list of words whose order is compared. In the pipe tests nothing arrives until the test itself
 * runs the GLib main loop.
 */
#include "RemoteControllers/RemoteButtonDelegate.h"
#include "RemoteControllers/RemoteControllers.h"
#include "RemoteControllers/RemoteControllersDelegate.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <unistd.h>

#include <cstdarg>
#include <string>
#include <vector>

using namespace VokeriApplication;

namespace
{
// Keeps the calls in order of arrival, so a test compares the whole sequence and notices an extra
// or swapped call.
struct RecordingRemoteDelegate : RemoteControllersDelegate
{
    void OnRemoteScanForeward() override { calls.push_back("forward"); }
    void OnRemoteScanBackward() override { calls.push_back("backward"); }
    void OnRemoteTalkStart() override { calls.push_back("start"); }
    void OnRemoteTalkEnd() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// RecordLine is a free function with no object to write to, so its lines land here. They outlive a
// test, which is why a test that compares them clears the vector first.
std::vector<std::string> logged;

void RecordLine(const char* format, ...)
{
    // vsnprintf cuts a longer line at 199 characters and still terminates it.
    char line[200];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    logged.push_back(line);
}

using Strings = std::vector<std::string>;

struct Press
{
    int button;
    bool pressed;
};

struct BridgeCase
{
    const char* name;
    std::vector<Press> events;
    Strings calls;
};

TEST(RemoteButtonDelegate, ButtonsBecomeTalkAndSearchOperations)
{
    // In the third case button 8 switches talking on, button 2 starts it again and its release
    // ends it. The last press of 8 then gives "start" and not "end", so the release of 2 must also
    // have switched the toggle off.
    const BridgeCase cases[] = {
        {"2 talks while held", {{2, true}, {2, false}}, {"start", "end"}},
        {"8 toggles on press only", {{8, true}, {8, false}, {8, true}, {8, false}}, {"start", "end"}},
        {"2 during a toggled talk starts again, its release ends",
         {{8, true}, {8, false}, {2, true}, {2, false}, {8, true}},
         {"start", "start", "end", "start"}},
        {"32 searches on press and again on release", {{32, true}, {32, false}}, {"forward", "forward"}},
        {"64 searches on press and again on release", {{64, true}, {64, false}}, {"backward", "backward"}},
        {"the other known buttons do nothing",
         {{4, true},
          {16, true},
          {128, true},
          {256, false},
          {512, true},
          {1024, true},
          {2048, true},
          {4096, true},
          {8192, false}},
         {}},
    };
    for (const BridgeCase& test : cases)
    {
        // A new bridge for each case, because the toggle of button 8 is state that would carry
        // over into the next one.
        RecordingRemoteDelegate delegate;
        RemoteButtonDelegate bridge(&delegate, RecordLine);
        for (const Press& event : test.events)
            bridge.ButtonEvent(event.button, event.pressed);
        EXPECT_EQ(test.calls, delegate.calls) << test.name;
    }
}

TEST(RemoteButtonDelegate, EveryEventIsLoggedAndUnknownButtonsAreLoggedAsUnmapped)
{
    RecordingRemoteDelegate delegate;
    RemoteButtonDelegate bridge(&delegate, RecordLine);
    logged.clear();
    // 4096 is a known button without an operation and gets one line; 3 is unknown and gets a
    // second line saying so.
    bridge.ButtonEvent(4096, true);
    bridge.ButtonEvent(3, false);
    EXPECT_EQ((Strings{"Button 4096 pressed down 1", "Button 3 pressed down 0", "Unmapped event for button 3"}),
              logged);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST(RemoteButtonDelegate, WithoutDelegateOnlyTheLogLineIsWritten)
{
    RemoteButtonDelegate bridge(nullptr, RecordLine);
    logged.clear();
    bridge.ButtonEvent(2, true);
    // With a null delegate an unknown button is not reported as unmapped either: the event line is
    // all that is expected.
    bridge.ButtonEvent(3, true);
    EXPECT_EQ((Strings{"Button 2 pressed down 1", "Button 3 pressed down 1"}), logged);
}

TEST(RemoteInputReader, KeyCodesStandForTheButtonIdentifiers)
{
    // 0 is the answer for a key that stands for no button, as for KEY_A and KEY_ENTER.
    const std::pair<unsigned int, int> table[] = {
        {KEY_VOLUMEUP, 2}, {KEY_VOLUMEDOWN, 4}, {KEY_MENU, 8}, {KEY_PLAYPAUSE, 16},
        {KEY_RIGHT, 32},   {KEY_LEFT, 64},      {KEY_A, 0},    {KEY_ENTER, 0},
    };
    for (const auto& entry : table)
        EXPECT_EQ(entry.second, RemoteInputReader::ButtonOf(entry.first)) << "key code " << entry.first;
}

// The remote glue listening to a pipe that carries input event records.
class RemoteOverPipeTest : public ::testing::Test
{
protected:
    // The remote listens on the read end while the test keeps the write end. The delegate is set
    // before listening begins, so no event can come in without one.
    void SetUp() override
    {
        int ends[2];
        ASSERT_EQ(0, pipe(ends));
        writeEnd = ends[1];
        remote.SetDelegate(&delegate);
        remote.BeginWith(ends[0]);
    }
    void TearDown() override
    {
        remote.End();
        // A test that closes the write end itself sets it to -1, which prevents a second close of
        // a descriptor number that may be in use again.
        if (writeEnd >= 0)
            close(writeEnd);
    }

    static input_event Event(unsigned short type, unsigned short code, int value)
    {
        input_event event{};
        event.type = type;
        event.code = code;
        event.value = value;
        return event;
    }
    void Send(const std::vector<input_event>& events)
    {
        const std::string bytes(reinterpret_cast<const char*>(events.data()), events.size() * sizeof(input_event));
        SendBytes(bytes);
    }
    void SendBytes(const std::string& bytes)
    {
        // A short write would leave a partial record in the pipe, so the full length is required.
        ASSERT_EQ(ssize_t(bytes.size()), write(writeEnd, bytes.data(), bytes.size()));
    }
    // Runs the main loop until that many calls arrived (ten seconds at most).
    bool WaitForCalls(size_t count)
    {
        // The iteration does not block, so the deadline is looked at even when no event comes; the
        // millisecond of sleep keeps the loop from spinning.
        const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        while (delegate.calls.size() < count && g_get_monotonic_time() < deadline)
            g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
        return delegate.calls.size() >= count;
    }

    // Declared before the remote and so destroyed after it: the remote holds a pointer to this
    // delegate.
    RecordingRemoteDelegate delegate;
    RemoteControllers remote;
    int writeEnd = -1;
};

TEST_F(RemoteOverPipeTest, KeyEventsReachTheDelegateAndRepeatsAndOtherEventsAreDropped)
{
    // A value of 1 is a press, 0 a release and 2 an automatic repeat. Volume up gives "start" and
    // "end" with its repeats dropped, KEY_A has no button, right gives "forward" twice, menu gives
    // "start" on its press alone and left gives "backward": six calls from twelve records.
    Send({Event(EV_KEY, KEY_VOLUMEUP, 1), Event(EV_SYN, SYN_REPORT, 0), Event(EV_KEY, KEY_VOLUMEUP, 2),
          Event(EV_KEY, KEY_VOLUMEUP, 2), Event(EV_KEY, KEY_VOLUMEUP, 0), Event(EV_KEY, KEY_A, 1),
          Event(EV_MSC, MSC_SCAN, 0x800f), Event(EV_KEY, KEY_RIGHT, 1), Event(EV_KEY, KEY_RIGHT, 0),
          Event(EV_KEY, KEY_MENU, 1), Event(EV_KEY, KEY_MENU, 0), Event(EV_KEY, KEY_LEFT, 1)});
    ASSERT_TRUE(WaitForCalls(6));
    EXPECT_EQ((Strings{"start", "end", "forward", "forward", "start", "backward"}), delegate.calls);
}

TEST_F(RemoteOverPipeTest, ARecordSplitAcrossWritesArrivesWhole)
{
    const input_event press = Event(EV_KEY, KEY_VOLUMEUP, 1);
    const std::string bytes(reinterpret_cast<const char*>(&press), sizeof press);
    SendBytes(bytes.substr(0, 5));
    // Gives the reader a chance to take the first 5 bytes alone. It has to keep them until the
    // rest completes the record.
    g_main_context_iteration(nullptr, FALSE);
    SendBytes(bytes.substr(5));
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(Strings{"start"}, delegate.calls);
}

TEST_F(RemoteOverPipeTest, BeginStartsWithTalkingOffAndEndStopsListening)
{
    // Leaves the toggle switched on. If the second BeginWith did not reset it, the next menu press
    // would give "end" instead of "start".
    Send({Event(EV_KEY, KEY_MENU, 1)});
    ASSERT_TRUE(WaitForCalls(1));
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    close(writeEnd);
    writeEnd = ends[1];
    remote.BeginWith(ends[0]);
    Send({Event(EV_KEY, KEY_MENU, 1)});
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ((Strings{"start", "start"}), delegate.calls);

    remote.End();
    EXPECT_FALSE(remote.IsListening());
    // Ending twice must do no harm; TearDown calls End once more after this.
    remote.End();
}

TEST_F(RemoteOverPipeTest, TheEndOfTheInputStopsListening)
{
    // This is the pipe's sole write end, so closing it makes the reader see the end of the input.
    close(writeEnd);
    writeEnd = -1;
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (remote.IsListening() && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
    EXPECT_FALSE(remote.IsListening());
}

TEST(RemoteControllers, ADeviceThatCannotBeUsedIsReportedOnceAndNothingListens)
{
    RecordingRemoteDelegate delegate;
    RemoteControllers remote;
    remote.SetDelegate(&delegate);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(remote.Begin("/nonexistent/event7"));
    EXPECT_FALSE(remote.Begin("/nonexistent/event7"));
    // This one can be opened but does not answer as an input device, hence the different message.
    // The repeated path adds no second line, and the empty path is refused without any.
    EXPECT_FALSE(remote.Begin("/dev/null"));
    EXPECT_FALSE(remote.Begin(""));
    EXPECT_EQ("remote control '/nonexistent/event7' not used: No such file or directory\n"
              "remote control '/dev/null' not used: no input device (Inappropriate ioctl for device)\n",
              testing::internal::GetCapturedStdout());
    EXPECT_FALSE(remote.IsListening());
}
}
