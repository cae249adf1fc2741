/*
 * Checks how key events find their receiver through the focus stacks that kivUbo objects keep. A
 * key enters at the root and follows the front entry of each stack downwards; the object whose own
 * stack is empty reports it as a notification, which the fixture's logger writes to a log.
 * Acquiring adds an entry at every ancestor up to the root, and releasing takes those entries away
 * again. The tests change the focus, then send a key and count the entries, since a wrong count
 * can stay unnoticed while the right object still answers.
 */
#include "InputTestObjects.h"

#include <gtest/gtest.h>

namespace
{
const unsigned long kKeyDown = kivCode("kedo");
const unsigned long kKeyRepeat = kivCode("kere");
const unsigned long kKeyUp = kivCode("keup");

// Two windows under one root, as under the window manager; the first holds a panel
// with two fields, the second one field of its own.
class KeyTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto [parent, child] : {std::pair<kivUbo*, kivUbo*>{&root, &window},
                                     {&window, &panel},
                                     {&panel, &first},
                                     {&panel, &second},
                                     {&root, &other},
                                     {&other, &otherField}})
            ASSERT_TRUE(parent->ChildsAdd(child));
        // Every object is listened to, so a key reported by the wrong one, or by several, shows up
        // in the log.
        for (LoggingBox* box : {&root, &window, &panel, &first, &second, &other, &otherField})
            box->NotificationAdd(kKeyDown, &heard, 0);
    }

    // Presses a key at the root and answers who reported it.
    std::string KeyReceiver()
    {
        log.clear();
        root.PassKeyDown('k');
        // Anything but one report comes back as a count, such as "(0 receivers)", which fails the
        // comparison with a readable message. The 107 in the expected strings is the 'k' sent
        // here.
        return log.size() == 1 ? log[0] : "(" + std::to_string(log.size()) + " receivers)";
    }

    size_t StackSize(const kivUbo& ubo) { return ubo.GetKeyboardFocusStack().size(); }

    // Declared first, so that it is built before the objects that are handed it and destroyed
    // after them.
    InputLog log;
    NotificationLogger heard{log};
    LoggingBox root{log, "wman"};
    LoggingBox window{log, "wind"};
    LoggingBox panel{log, "pane"};
    LoggingBox first{log, "fir1"};
    LoggingBox second{log, "sec2"};
    LoggingBox other{log, "othr"};
    LoggingBox otherField{log, "ofld"};
};
}

TEST_F(KeyTree, AnObjectWithAnEmptyStackReportsEachKindOfKeyItself)
{
    struct Case
    {
        const char* name;
        // A pointer to the method lets one loop drive all three kinds of key.
        void (kivUbo::*pass)(unsigned long);
        unsigned long code;
    };
    const Case cases[] = {
        {"down", &kivUbo::PassKeyDown, kKeyDown},
        {"repeat", &kivUbo::PassKeyRepeat, kKeyRepeat},
        {"up", &kivUbo::PassKeyUp, kKeyUp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        // For the down row this repeats the subscription made in SetUp, and still a single line is
        // expected. The 97 is the 'a' passed below.
        window.NotificationAdd(c.code, &heard, 0);
        (window.*c.pass)('a');
        EXPECT_EQ(log, (InputLog{"wind " + CodeText(c.code) + " 97"}));
    }
}

TEST_F(KeyTree, KeysFollowTheStacksToTheMostRecentAcquirer)
{
    first.AcquireKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
    EXPECT_EQ(root.GetFinalKeyboardFocus(), &first);

    second.AcquireKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "sec2 kedo 107");
    // Entries pile up instead of replacing each other: the panel holds first and second, and the
    // root holds the window twice.
    EXPECT_EQ(StackSize(panel), 2u);
    EXPECT_EQ(StackSize(window), 2u); // the panel, twice
    EXPECT_EQ(StackSize(root), 2u);

    // One entry goes at every level, which brings first back to the front without acquiring again.
    second.ReleaseKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
    first.ReleaseKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "wman kedo 107");
    for (kivUbo* holder : {&root, &window, &panel})
        EXPECT_EQ(StackSize(*holder), 0u);
    // With no entry at the root there is no final focus, although the root itself reports the key.
    EXPECT_EQ(root.GetFinalKeyboardFocus(), nullptr);
}

TEST_F(KeyTree, KeysGoToTheWindowInFrontAndBackWhenItLetsGo)
{
    first.AcquireKeyboardFocus();
    otherField.AcquireKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "ofld kedo 107");
    // The first window's stack was not touched in the meantime, so the key finds its old way to
    // the field.
    otherField.ReleaseKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
}

TEST_F(KeyTree, ReleasingAnObjectThatIsNotInFrontKeepsTheFrontOne)
{
    first.AcquireKeyboardFocus();
    second.AcquireKeyboardFocus();
    // The entry is taken from behind the front one, and the window and the root each lose one of
    // their two equal entries.
    first.ReleaseKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "sec2 kedo 107");
    EXPECT_EQ(StackSize(panel), 1u);
    EXPECT_EQ(StackSize(window), 1u);
    EXPECT_EQ(StackSize(root), 1u);
}

TEST_F(KeyTree, AReleaseByAnObjectThatHoldsNothingChangesNoStack)
{
    first.AcquireKeyboardFocus();
    // The entries higher up belong to first. A release that finds nothing of its own must not take
    // them, or the root would lose its way to the window.
    second.ReleaseKeyboardFocus();      // never acquired
    panel.ReleaseKeyboardFocus(&other); // not in the panel's stack
    panel.ReleaseKeyboardFocus(nullptr);
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
    EXPECT_EQ(StackSize(panel), 1u);
    EXPECT_EQ(StackSize(root), 1u);
}

TEST_F(KeyTree, AcquiringNullItselfOrAnAncestorIsRefused)
{
    kivUbo* const refused[] = {nullptr, &panel, &root};
    for (kivUbo* object : refused)
        panel.AcquireKeyboardFocus(object);
    // Here the refused object is two levels up; accepting it would send keys from the window down
    // to first and back to the window.
    first.AcquireKeyboardFocus(&window);
    EXPECT_EQ(StackSize(first), 0u);
    EXPECT_EQ(StackSize(panel), 0u);
    EXPECT_EQ(StackSize(window), 0u);
    EXPECT_EQ(KeyReceiver(), "wman kedo 107"); // no loop to go round
}

TEST_F(KeyTree, SwitchMovesTheKeyboardAndLeavesTheHolderAlone)
{
    panel.SwitchKeyboardFocus(&first);
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
    panel.SwitchKeyboardFocus(&first); // already there
    EXPECT_EQ(StackSize(panel), 1u);
    EXPECT_EQ(StackSize(root), 1u);

    panel.SwitchKeyboardFocus(&second);
    EXPECT_EQ(KeyReceiver(), "sec2 kedo 107");
    // A switch replaces the entry it made before, where acquiring for second would have left two.
    EXPECT_EQ(StackSize(panel), 1u);
    EXPECT_EQ(StackSize(window), 1u);
    EXPECT_EQ(StackSize(root), 1u);
}

TEST_F(KeyTree, SwitchByAFartherAncestorReleasesTheEntryItPutThere)
{
    window.SwitchKeyboardFocus(&first); // a grandchild in the window's own stack
    EXPECT_EQ(KeyReceiver(), "fir1 kedo 107");
    // The entry leads straight from the window to the field and passes the panel by.
    EXPECT_EQ(StackSize(panel), 0u);

    // The old entry has to be looked for in the window's own stack, not in that of the field's
    // parent; otherwise the window would end with two.
    window.SwitchKeyboardFocus(&second);
    EXPECT_EQ(KeyReceiver(), "sec2 kedo 107");
    EXPECT_EQ(StackSize(window), 1u);
    EXPECT_EQ(StackSize(root), 1u);

    // The field's direct parent holds no entry for it, so the release has to reach the window's
    // stack as well.
    second.ReleaseKeyboardFocus();
    EXPECT_EQ(KeyReceiver(), "wman kedo 107");
    EXPECT_EQ(StackSize(window), 0u);
}

TEST_F(KeyTree, AnExitingObjectGivesBackEveryEntryItHolds)
{
    first.AcquireKeyboardFocus();
    second.AcquireKeyboardFocus();
    first.AcquireKeyboardFocus();
    // The panel's stack is first, second, first at this point. Both entries of first go, and the
    // window and the root drop from three entries to one.
    first.Exit();
    EXPECT_EQ(KeyReceiver(), "sec2 kedo 107");
    EXPECT_EQ(StackSize(panel), 1u);
    EXPECT_EQ(StackSize(window), 1u);
    EXPECT_EQ(StackSize(root), 1u);

    // The one entry left belongs to second, so the stacks above must empty and the key stays at
    // the root.
    panel.Exit(); // its child exits with it
    EXPECT_EQ(KeyReceiver(), "wman kedo 107");
    EXPECT_EQ(StackSize(window), 0u);
    EXPECT_EQ(StackSize(root), 0u);
}
