/*
 * Checks a global hot key with simulated key strokes: one press and one release per stroke,
 * whatever the locks, and a clean refusal when the key is taken or unknown. The simulated keyboard
 * presses keys and also plays the other program that competes for a grab. Events reach the
 * counting listener only while the GTK loop runs, so the tests wait through helpers that keep it
 * running.
 */
#include "X11KeyGrab.h"

#include "GtkWindowTest.h"
#include "XTestKeyboard.h"

#include <gtest/gtest.h>

namespace
{
struct CountingListener : X11KeyGrab::Listener
{
    void OnGrabbedKeyPressed() override { ++presses; }
    void OnGrabbedKeyReleased() override { ++releases; }
    int presses = 0;
    int releases = 0;
};

class X11KeyGrabTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        GtkDisplayTest::SetUp();
        ASSERT_TRUE(keyboard.Opened());
    }

    // Keeps the GTK loop running for that long (a key is being held).
    static void RunFor(gint64 microseconds)
    {
        const gint64 end = g_get_monotonic_time() + microseconds;
        windowtest::RunUntil([&] { return g_get_monotonic_time() >= end; });
    }

    // Press and release of the key, waited for until the release arrives (or not).
    bool Tap(const char* key)
    {
        // Compared with the count before the stroke, so releases from earlier strokes cannot
        // satisfy the wait.
        const int before = listener.releases;
        keyboard.Press(key);
        keyboard.Release(key);
        return windowtest::RunUntil([&] { return listener.releases > before; });
    }

    // Members are built in this order and destroyed in reverse, so the listener exists for as long
    // as the grab that is given a reference to it.
    XTestKeyboard keyboard{display->Name()};
    CountingListener listener;
    X11KeyGrab grab{listener};
};

TEST_F(X11KeyGrabTest, AKeyHeldForASecondGivesOnePressAndOneRelease)
{
    ASSERT_TRUE(grab.Grab("F6"));
    keyboard.Press("F6");
    ASSERT_TRUE(windowtest::RunUntil([&] { return listener.presses == 1; }));
    // Long enough for keyboard auto-repeat to set in; repeats must not count as further presses.
    RunFor(G_USEC_PER_SEC);
    keyboard.Release("F6");
    ASSERT_TRUE(windowtest::RunUntil([&] { return listener.releases == 1; }));
    // Leaves time for a surplus event to arrive before the counts are checked.
    RunFor(G_USEC_PER_SEC / 10);
    EXPECT_EQ(1, listener.presses);
    EXPECT_EQ(1, listener.releases);
    grab.Release();
}

TEST_F(X11KeyGrabTest, CapsLockAndNumLockDoNotBreakTheGrab)
{
    ASSERT_TRUE(grab.Grab("F6"));
    // X matches a grab against the exact modifier state, and a lock that is on is part of that
    // state. Caps Lock stays on when Num Lock joins it, so the second pass covers both together.
    for (const char* lock : {"Caps_Lock", "Num_Lock"})
    {
        keyboard.Press(lock);
        keyboard.Release(lock);
        EXPECT_TRUE(Tap("F6")) << "with " << lock << " on";
    }
    // Both locks back off.
    for (const char* lock : {"Caps_Lock", "Num_Lock"})
    {
        keyboard.Press(lock);
        keyboard.Release(lock);
    }
    EXPECT_TRUE(Tap("F6"));
    grab.Release();
}

TEST_F(X11KeyGrabTest, ReleasingLetsAnotherProgramGrabTheKeyAndGrabbingAgainWorks)
{
    ASSERT_TRUE(grab.Grab("F8"));
    // The refusal shows that the key is really held at the X server and not merely marked as
    // grabbed.
    EXPECT_FALSE(keyboard.Grab("F8"));
    grab.Release();
    EXPECT_FALSE(grab.IsGrabbed());
    ASSERT_TRUE(keyboard.Grab("F8"));
    keyboard.Ungrab("F8");

    ASSERT_TRUE(grab.Grab("F8"));
    // Grabbing the key already held succeeds, and the single press counted below shows that events
    // are not doubled.
    ASSERT_TRUE(grab.Grab("F8"));
    EXPECT_TRUE(Tap("F8"));
    EXPECT_EQ(1, listener.presses);
    grab.Release();
}

TEST_F(X11KeyGrabTest, AKeyAnotherProgramHoldsIsNotGrabbed)
{
    ASSERT_TRUE(keyboard.Grab("F7"));
    // The reason for a refusal is printed on standard output, so the exact message can be captured
    // and compared.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(grab.Grab("F7"));
    EXPECT_EQ("hot key F7 not installed: another program holds it\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(grab.IsGrabbed());
    keyboard.Ungrab("F7");
}

TEST_F(X11KeyGrabTest, ANameThatIsNoKeyIsRefused)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(grab.Grab("NoSuchKey"));
    EXPECT_EQ("hot key NoSuchKey not installed: no such key on this keyboard\n",
              testing::internal::GetCapturedStdout());
}
}
