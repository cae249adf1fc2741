/*
 * Exercises the hot key controller on an X display, with keys pressed and grabbed through a second
 * connection to that display. The fixture installs a key by name and hands the controller a
 * recording delegate, whose list of calls is what the tests compare. Whether a key is held is
 * judged from outside: a grab by the test keyboard succeeds only while the controller has no grab
 * on that key.
 */
#include "Services/HotKeyController.h"

#include "GtkWindowTest.h"
#include "XTestKeyboard.h"
#include "kivTextsList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VokeriApplication::HotKeyController;

namespace
{
struct RecordingHotKeyDelegate : VokeriApplication::HotKeyDelegate
{
    // A report carrying another controller than the expected one is stored as "?", so every
    // comparison by text also checks the sender.
    void HotKeyPressed(HotKeyController* from) override { calls.push_back(from == controller ? "pressed" : "?"); }
    void HotKeyReleased(HotKeyController* from) override { calls.push_back(from == controller ? "released" : "?"); }
    HotKeyController* controller = nullptr;
    std::vector<std::string> calls;
};

class HotKeyControllerTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        GtkDisplayTest::SetUp();
        ASSERT_TRUE(keyboard.Opened());
        // Must be set before the first key event, since the delegate compares each sender with
        // this pointer.
        delegate.controller = &controller;
    }
    void TearDown() override { controller.Uninstall(); }

    bool Install(const char* name) { return controller.Install(nullptr, kivText(name), &delegate); }

    // Press and release; true when the delegate heard both.
    bool Tap(const char* key)
    {
        // Only calls after this count are judged, so earlier reports do not satisfy a later tap.
        const size_t before = delegate.calls.size();
        keyboard.Press(key);
        keyboard.Release(key);
        return windowtest::RunUntil([&] { return delegate.calls.size() >= before + 2; }) &&
               delegate.calls[before] == "pressed" && delegate.calls[before + 1] == "released";
    }

    XTestKeyboard keyboard{display->Name()};
    HotKeyController controller;
    RecordingHotKeyDelegate delegate;
};

TEST_F(HotKeyControllerTest, TheListNamesTheFourKeysInOrder)
{
    kivTextsList list;
    // The stale entry must be gone afterwards: four entries, not five, shows that the list is
    // replaced and not appended to.
    list.Add("old entry");
    HotKeyController::ReadList(list);
    ASSERT_EQ(4u, list.size());
    const char* expected[] = {"F5", "F6", "F7", "F8"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(expected[i], list.Get(i)->c_text());
}

TEST_F(HotKeyControllerTest, ALowerCaseNameInstallsTheKeyAndItsPressAndReleaseReachTheDelegate)
{
    ASSERT_TRUE(Install("f6"));
    EXPECT_TRUE(controller.IsInstalled());
    EXPECT_TRUE(Tap("F6"));
    EXPECT_EQ(2u, delegate.calls.size());
}

TEST_F(HotKeyControllerTest, AnEmptyOrUnknownNameRemovesThePreviousKey)
{
    // F5 is installed afresh in each round, so each refused name has a previous key to remove. The
    // grab then proves that F5 was released on the display and not merely marked as uninstalled.
    for (const char* name : {"", "F9", "Escape"})
    {
        ASSERT_TRUE(Install("F5"));
        EXPECT_FALSE(Install(name)) << name;
        EXPECT_FALSE(controller.IsInstalled()) << name;
        EXPECT_TRUE(keyboard.Grab("F5")) << "F5 still grabbed after installing '" << name << "'";
        keyboard.Ungrab("F5");
    }
}

TEST_F(HotKeyControllerTest, InstallingTheSameKeyAgainKeepsItWorking)
{
    ASSERT_TRUE(Install("F6"));
    ASSERT_TRUE(Install("F6"));
    EXPECT_TRUE(Tap("F6"));
    // Exactly two calls: a second installation must not make one tap report twice.
    EXPECT_EQ(2u, delegate.calls.size());
}

TEST_F(HotKeyControllerTest, AKeyAnotherProgramHoldsIsReportedAsNotInstalled)
{
    ASSERT_TRUE(keyboard.Grab("F7"));
    // Capturing has to start before Install, which prints the refusal while it runs.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Install("F7"));
    EXPECT_EQ("hot key F7 not installed: another program holds it\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(controller.IsInstalled());
    keyboard.Ungrab("F7");
}

TEST_F(HotKeyControllerTest, UninstallingStopsTheReports)
{
    ASSERT_TRUE(Install("F8"));
    controller.Uninstall();
    ASSERT_TRUE(keyboard.Grab("F8"));
    keyboard.Ungrab("F8");
    EXPECT_TRUE(delegate.calls.empty());
}
}
