/*
 * Opens the message, invitation and abuse report dialogs through one call, drives them with keys
 * and item hits, and checks what reaches the test engine and whether the dialog closes. The three
 * are registered under their own codes and handled through the shared base
 * AskNewUserMessageWindow, so one set of helpers serves them. A test asks for a dialog, waits for
 * the addressee's details, types, sends, waits for the send to end, and then compares the calls
 * the engine recorded. One test holds the engine's answers back to see the dialog in its waiting
 * states, and the last runs a native dialog with its real modal loop.
 */
#include "Windows/People/AskNewUserInvitationWindow.h"
#include "Windows/People/AskNewUserMessageWindow.h"
#include "Windows/People/AskReportUserAbuse.h"

#include "GtkWindowTest.h"
#include "Windows/WindowFixture.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace windowtest;
using VokeriApplication::AskNewUserInvitationWindow;
using VokeriApplication::AskNewUserMessageWindow;
using VokeriApplication::AskReportUserAbuse;

namespace
{
constexpr int kUser = 42;
constexpr int kGroup = 7;
// Also passed as the user when a group is addressed, so exactly one of the two ids is real in each
// request: (42, -1) for Ann, (-1, 7) for the Hikers.
constexpr int kNoGroup = -1;
// Return and Enter arrive as different key codes, 13 and 3, and both have to send, so the tests
// try each.
constexpr unsigned long kReturn = 13, kEnter = 3, kEscape = 27;

// The message field is a native text field: GTK needs a display to make it.
class Display : public GtkDisplayTest
{
public:
    using GtkDisplayTest::display;
    using GtkDisplayTest::gtkReady;
    using GtkDisplayTest::SetUpTestSuite;
    using GtkDisplayTest::TearDownTestSuite;
};

// The base class is WindowFixture, so the GTK display can't be inherited as well without mixing
// two fixtures; it is borrowed through the static members that Display makes public.
class AskNewUserMessageWindowTest : public WindowFixture
{
protected:
    static void SetUpTestSuite() { Display::SetUpTestSuite(); }
    static void TearDownTestSuite() { Display::TearDownTestSuite(); }

    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no test goes on to make a native text field without a display.
        ASSERT_TRUE(Display::gtkReady) << "no display for GTK: " << Display::display->Error();
        app.Register<AskNewUserMessageWindow>("nume");
        app.Register<AskNewUserInvitationWindow>("nuin");
        app.Register<AskReportUserAbuse>("nuab");
        WindowFixture::SetUp();
        Vokeri::UserInfo ann;
        ann.id = kUser;
        ann.name = "Ann";
        engine().people[kUser] = ann;
        // Ann is the group's one member, yet the group has its own id and name, so a test can tell
        // a request for the group from one for her.
        engine().groups.push_back({kGroup, "Hikers", {kUser}});
    }

    // The dialog of the code as the panel asks for it, with the addressee's details come.
    AskNewUserMessageWindow* Ask(const char* code, int user, int group)
    {
        // The result is null when no dialog of this class stands under the code. Otherwise the
        // details task is awaited, so name and picture can be checked straight after the call.
        AskNewUserMessageWindow* dialog = AskWithoutWaiting(code, user, group);
        if (dialog)
            AwaitTask(dialog->Details());
        return dialog;
    }
    AskNewUserMessageWindow* AskWithoutWaiting(const char* code, int user, int group)
    {
        // The dialog is looked up by its code after the request, which works because these windows
        // are not native and the call returns while they are open. A native dialog stays inside
        // its modal loop until it closes.
        AskNewUserMessageWindow::AskFor(app.Manager(), Code(code), user, group);
        return dynamic_cast<AskNewUserMessageWindow*>(app.Manager()->FindWindowNamed(Code(code)));
    }
    // Sends as the button does, and lets a send that waits for the service end.
    void Send(AskNewUserMessageWindow* dialog, unsigned long key = 0)
    {
        // Key 0 stands for a hit on the send button; any other value goes through the dialog's key
        // handling, as 13 does for Return.
        if (key)
            dialog->OnKeyDown(key);
        else
            dialog->OnHitName(kivCode("send"));
        // The task is read after the key or hit may already have closed the dialog, so this relies
        // on a closed window outliving its closing.
        AwaitTask(dialog->Sending());
    }
    bool Closed(AskNewUserMessageWindow* dialog)
    {
        // Compares pointers and doesn't touch the dialog itself.
        return std::find(app.closed.begin(), app.closed.end(), dialog) != app.closed.end();
    }
    static std::string Item(kivUbo* dialog, const char* name) { return Text(dialog->GetItemNamed(Code(name))); }
    // The text typed into the field, as the field reports each key.
    static void Type(kivUbo* dialog, const std::string& text)
    {
        // The text is set whole and reported with one hit, so the dialog sees one change per call
        // however long the text is. An earlier text is replaced, not extended.
        dialog->SetItemNameText(kivCode("mess"), text.c_str());
        dialog->OnHitName(kivCode("mess"));
    }
    static bool SendActive(kivUbo* dialog)
    {
        // A button without this behaviour counts as inactive.
        auto* button = dynamic_cast<kivUiBehave_button*>(dialog->GetItemNamed(kivCode("send"))->GetBehaviour());
        return button && button->IsActiveBehaviour();
    }
};
}

TEST_F(AskNewUserMessageWindowTest, EachDialogIsModalAndHiddenUntilItKnowsItsAddressee)
{
    for (const char* code : {"nume", "nuin", "nuab"})
    {
        // Creating the window by its code gives it no addressee, which is the state in which it
        // must stay hidden. Ask then has to find this same window and show it, hence the
        // comparison of pointers below.
        auto* dialog = app.Manager()->SetFocusOrCreate(Code(code));
        auto* window = dynamic_cast<kivWindow*>(dialog);
        ASSERT_NE(dynamic_cast<AskNewUserMessageWindow*>(dialog), nullptr) << code;
        EXPECT_TRUE(window->Attributes().Has(kivCode("Modl"))) << code;
        EXPECT_FALSE(window->Attributes().Has(kivCode("Mini"))) << code;
        EXPECT_FALSE(dialog->IsVisible()) << code;
        EXPECT_EQ(Ask(code, kUser, kNoGroup), dialog) << code << ": one dialog per code";
        EXPECT_TRUE(dialog->IsVisible()) << code;
        EXPECT_EQ(Item(dialog, "unam"), "Ann") << code;
    }
}

TEST_F(AskNewUserMessageWindowTest, AUserIsShownWithHisPicture)
{
    const std::string picture = folder / "ann.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(100, 80, 0xFF0000FF));
    engine().people[kUser].image.path = picture;
    auto* icon = Ask("nume", kUser, kNoGroup)->GetItemNamed(kivCode("icon"));
    kivBitmap* shown = icon->GetAttributeImage(kivCode("irOf"));
    ASSERT_NE(shown, nullptr);
    // The file is 100 by 80, so matching the item's size in both directions shows that the picture
    // was scaled to it.
    EXPECT_EQ(shown->GetSize().h, icon->GetWidth()) << "fitted to the item";
    EXPECT_EQ(shown->GetSize().v, icon->GetHeight());

    engine().people[kUser].image.path = folder / "missing.png";
    // A second code is used because the first dialog already shows Ann's picture; this one still
    // has the layout's image, 4 pixels wide, and must keep it when the file can't be read.
    auto* other = Ask("nuab", kUser, kNoGroup)->GetItemNamed(kivCode("icon"));
    ASSERT_NE(other->GetAttributeImage(kivCode("irOf")), nullptr);
    EXPECT_EQ(other->GetAttributeImage(kivCode("irOf"))->GetSize().h, 4) << "an unreadable picture leaves the layout's";
}

TEST_F(AskNewUserMessageWindowTest, TheAddresseeIsTheUserOrTheGroup)
{
    EXPECT_EQ(Item(Ask("nume", kNoGroup, kGroup), "unam"), "Hikers");
    // The dialog opened for the group is still open, so this request raises it and changes its
    // addressee from group 7 to user 42.
    Ask("nume", kUser, kNoGroup);
    EXPECT_EQ(Item(Ask("nume", kUser, kNoGroup), "unam"), "Ann") << "the raised dialog takes the new addressee";
    // No user 99 is in the engine. The dialog opens all the same, and the id it was given, not the
    // missing details, decides where the invitation goes.
    auto* unknown = Ask("nuin", 99, kNoGroup);
    EXPECT_EQ(Item(unknown, "unam"), "") << "an unknown user keeps the layout's name";
    unknown->OnHitName(kivCode("send"));
    EXPECT_TRUE(engine().Called("SendUserInvitation(99)")) << "and still gets what is sent";
}

TEST_F(AskNewUserMessageWindowTest, SendingCallsTheEngineForTheAddresseeAndCloses)
{
    // Markup and quotes go to the engine as typed: it escapes them itself.
    const std::string typed = "Hi <b>&amp; \"you\" 'there'\\n";
    // Each case gives the exact call expected. The typed text ends in a backslash and the letter
    // n, two characters and not a line break, so an unescaping step on the way would show. A group
    // can't be reported, so the last case expects no call but still a closed dialog.
    const struct
    {
        const char* code;
        int user, group;
        const char* sent; // "" for nothing
    } cases[] = {
        {"nume", kUser, kNoGroup, "SendUserMessage(Hi <b>&amp; \"you\" 'there'\\n, 42)"},
        {"nume", kNoGroup, kGroup, "SendGroupMessage(Hi <b>&amp; \"you\" 'there'\\n, 7)"},
        {"nuin", kUser, kNoGroup, "SendUserInvitation(42)"},
        {"nuin", kNoGroup, kGroup, "SendGroupInvitation(7)"},
        {"nuab", kUser, kNoGroup, "ReportUserAbuse(42)"},
        {"nuab", kNoGroup, kGroup, ""},
    };
    for (const auto& c : cases)
    {
        // The whole list of calls is compared below, so those of the case before must be gone;
        // this also makes a message sent twice fail.
        engine().Clear();
        auto* dialog = Ask(c.code, c.user, c.group);
        ASSERT_NE(dialog, nullptr) << c.code;
        if (dialog->GetItemNamed(kivCode("mess")))
            Type(dialog, typed);
        Send(dialog);
        std::vector<std::string> expected;
        if (*c.sent)
            expected.push_back(c.sent);
        EXPECT_EQ(engine().calls, expected) << c.code << " " << c.user << " " << c.group;
        EXPECT_TRUE(Closed(dialog)) << c.code << ": a send closes the dialog, a refused report too";
    }
}

TEST_F(AskNewUserMessageWindowTest, AFailedReportIsSentOnceAndClosesTheDialog)
{
    engine().blockingResult = false;
    auto* dialog = Ask("nuab", kUser, kNoGroup);
    Send(dialog, kReturn);
    EXPECT_EQ(engine().Count("ReportUserAbuse"), 1);
    EXPECT_TRUE(Closed(dialog));
}

// A service that does not answer: the dialog opens with the name the engine holds, takes
// the picture once the details come, and a report waits with its button off (Return
// neither sends it twice) while Cancel still closes the dialog.
TEST_F(AskNewUserMessageWindowTest, TheDialogAnswersWhileTheServiceIsSilent)
{
    const std::string picture = folder / "ann.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(100, 80, 0xFF0000FF));
    engine().people[kUser].image.path = picture;
    // From here the engine's answers are held back. The dialog is therefore asked for without
    // waiting, since awaiting its details now would not end.
    engine().stall.Close();
    auto* dialog = AskWithoutWaiting("nuab", kUser, kNoGroup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(Item(dialog, "unam"), "Ann") << "the name the engine holds";
    EXPECT_EQ(dialog->GetItemNamed(kivCode("icon"))->GetAttributeImage(kivCode("irOf"))->GetSize().h, 4)
        << "the layout's picture while the details wait";
    engine().stall.Open();
    AwaitTask(dialog->Details());
    EXPECT_EQ(dialog->GetItemNamed(kivCode("icon"))->GetAttributeImage(kivCode("irOf"))->GetSize().h,
              dialog->GetItemNamed(kivCode("icon"))->GetWidth());

    engine().stall.Close();
    dialog->OnHitName(kivCode("send"));
    // The hit has already started the report, so this key arrives during the wait and must not
    // start a second one.
    dialog->OnKeyDown(kReturn);
    app.clock.Advance(1);
    EXPECT_FALSE(SendActive(dialog)) << "the report waits";
    EXPECT_FALSE(Closed(dialog));
    dialog->OnKeyDown(kEscape);
    EXPECT_TRUE(Closed(dialog)) << "Escape closes the waiting dialog";
    EXPECT_FALSE(dialog->Sending().Pending()) << "the closed dialog drops the answer";
    // The held answer has to be let go before the threads are awaited, or the report's thread
    // could not finish. The count is read after both steps, when the report has surely arrived.
    engine().stall.Open();
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(1);
    EXPECT_EQ(engine().Count("ReportUserAbuse"), 1) << "the report still went";
}

TEST_F(AskNewUserMessageWindowTest, AnEmptyMessageIsNotSentAndTheDialogStays)
{
    auto* dialog = Ask("nume", kUser, kNoGroup);
    dialog->OnHitName(kivCode("send"));
    // Typing and then clearing covers a field that was edited and is empty again, beside the
    // untouched field tried first.
    Type(dialog, "x");
    Type(dialog, "");
    dialog->OnKeyDown(kReturn);
    dialog->OnKeyDown(kEnter);
    EXPECT_EQ(engine().Count("Send"), 0);
    EXPECT_FALSE(Closed(dialog));
}

TEST_F(AskNewUserMessageWindowTest, TheLengthIsCountedInBytesAndTooLongATextCannotBeSent)
{
    auto* dialog = Ask("nume", kUser, kNoGroup);
    EXPECT_EQ(Item(dialog, "errs"), "160") << "the layout's count before the first key";
    EXPECT_TRUE(SendActive(dialog));
    std::string twoByte;
    // An e with an acute accent takes two bytes in UTF-8, so 80 of them fill the 160 bytes
    // although they are half as many characters.
    for (int i = 0; i < 80; ++i)
        twoByte += "\xC3\xA9";
    // The count shown is 160 minus the bytes and may go below zero: 300 bytes leave -140. The
    // button goes off below zero, not at it, and stays on for an empty text, which is refused when
    // sent instead.
    const struct
    {
        std::string text;
        const char* left;
        bool sendActive;
    } cases[] = {
        {"", "160", true},
        {std::string(159, 'a'), "1", true},
        {std::string(160, 'a'), "0", true},
        {std::string(161, 'a'), "-1", false},
        {twoByte, "0", true},
        {twoByte + "a", "-1", false},
        {std::string(300, 'a'), "-140", false},
    };
    for (const auto& c : cases)
    {
        Type(dialog, c.text);
        EXPECT_EQ(Item(dialog, "errs"), c.left) << c.text.size() << " bytes";
        EXPECT_EQ(SendActive(dialog), c.sendActive) << c.text.size() << " bytes";
    }
    Type(dialog, std::string(161, 'a'));
    dialog->OnKeyDown(kReturn);
    dialog->OnKeyDown(kEnter);
    EXPECT_EQ(engine().Count("Send"), 0) << "Return and Enter do nothing while the text is over";
    EXPECT_FALSE(Closed(dialog));
    // Exactly 160 bytes, the longest text that may go, typed into the dialog that has just refused
    // 161.
    Type(dialog, std::string(160, 'b'));
    dialog->OnKeyDown(kEnter);
    EXPECT_TRUE(engine().Called("SendUserMessage(" + std::string(160, 'b') + ", 42)"));
    EXPECT_TRUE(Closed(dialog));
}

TEST_F(AskNewUserMessageWindowTest, EscapeAndCancelCloseWithoutSending)
{
    // The 0 stands for the Cancel button, which is hit by name instead of by key.
    for (unsigned long close : {kEscape, 0ul})
    {
        for (const char* code : {"nume", "nuin", "nuab"})
        {
            auto* dialog = Ask(code, kUser, kNoGroup);
            if (dialog->GetItemNamed(kivCode("mess")))
                Type(dialog, "a message");
            if (close)
                dialog->OnKeyDown(close);
            else
                dialog->OnHitName(kivCode("canc"));
            EXPECT_TRUE(Closed(dialog)) << code;
        }
    }
    EXPECT_TRUE(engine().calls.empty());
}

// A native dialog: its showing runs the modal loop, which the test ends by closing it.
TEST_F(AskNewUserMessageWindowTest, OpensOverTheWindowInFrontAndShowsUntilItCloses)
{
    app.RegisterNative<AskNewUserMessageWindow>("nume");
    app.RegisterNative<kivWindow>("main");
    OpenMainWindow();
    kivUbo* main = app.Manager()->FindWindowNamed(kivCode("main"));
    main->SetPosition(300, 200);
    app.Manager()->OnWindowActivated(main);
    struct Seen
    {
        wintest::TestWindowManager* windows;
        kivPoint place;
        bool modal = false;
    } seen{app.Manager(), {}, false};
    // Queued before the dialog is asked for, because that call returns once the modal loop has
    // ended. The callback is a plain function pointer and can't capture, so the results travel
    // through the data pointer.
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* seen = static_cast<Seen*>(data);
            auto* dialog = dynamic_cast<AskNewUserMessageWindow*>(seen->windows->FindWindowNamed(kivCode("nume")));
            // The idle call may run before the dialog exists; it then stays queued and tries
            // again.
            if (!dialog)
                return G_SOURCE_CONTINUE;
            seen->place = dialog->GetPosition();
            seen->modal = dialog->IsModalLoopRunning();
            dialog->OnKeyDown(27);
            return G_SOURCE_REMOVE;
        },
        &seen);
    AskNewUserMessageWindow::AskFor(app.Manager(), kivCode("nume"), kUser, kNoGroup);
    EXPECT_TRUE(seen.modal) << "showing runs the dialog's modal loop";
    // The main window stands at 300, 200, so the dialog is placed 20 further right and 20 further
    // down.
    EXPECT_EQ(seen.place.h, 320);
    EXPECT_EQ(seen.place.v, 220);
    // The closed dialog may leave the manager a little later, so events are run until its code is
    // no longer found.
    EXPECT_TRUE(RunUntil([&] { return app.Manager()->FindWindowNamed(kivCode("nume")) == nullptr; }));
    EXPECT_TRUE(engine().calls.empty());
}
