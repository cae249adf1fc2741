/*
 * Drives a headless profile window against a recording engine and checks which change calls a
 * press of Okay sends. A test puts the stored profile into the engine, opens the window, waits
 * until the window's task has delivered the profile, edits items by their codes, then presses Okay
 * and waits again. The recorded calls are emptied between opening and pressing, so an expected
 * list holds just what the press caused. The last test opens and awaits by hand instead, holding
 * the engine's answers back to look at the window while a task is still pending.
 */
#include "Windows/People/UserProfileWindow.h"

#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowFixture.h"
#include "kivPoint.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::UserDialogWindow;
using VokeriApplication::UserProfileWindow;

namespace
{
class UserProfileWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<UserProfileWindow>("uspr");
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        // The engine's temporary files go into the test's own folder, which lets the picture test
        // recognise an uploaded copy by its path.
        engine().temporaryFolder = folder.Path();
        Stored(1, 1, 1);
    }

    // Changes the engine's copy of the profile, not an open window: call it before the window is
    // opened, since the window shows what its task has read.
    void Stored(int messages, int pictures, int position)
    {
        engine().ownUser.name = "ann";
        engine().ownUser.mail = "ann@example.org";
        engine().ownUser.zmsmode = messages;
        engine().ownUser.imgmode = pictures;
        engine().ownUser.gpsmode = position;
    }
    // Returns the window once the profile is in its fields, or null when it could not be opened.
    // Waiting comes before the clearing, so that the calls made by reading the profile are dropped
    // as well and a later comparison starts from an empty list.
    Headless<UserProfileWindow>* OpenProfile()
    {
        auto* window = Open<UserProfileWindow>("uspr");
        if (window)
            AwaitTask(window->Task());
        engine().Clear();
        return window;
    }
    // Okay, with the service's answers come.
    void Okay(UserProfileWindow* window)
    {
        window->OnHitName(kivCode("Okay"));
        AwaitTask(window->Task());
    }
    // What the window shows as "name|mail|messages|pictures|position".
    static std::string Shown(kivWindow* window)
    {
        return Text(window->GetItemNamed(Code("usna"))) + "|" + Text(window->GetItemNamed(Code("emai"))) + "|" +
               std::to_string(window->GetItemNameFamilyValue(Code("med0"))) + "|" +
               std::to_string(window->GetItemNameFamilyValue(Code("mei0"))) + "|" +
               std::to_string(window->GetItemNameFamilyValue(Code("meg0")));
    }
    // Sets the value as the radio family's state without a press. A test that needs the window to
    // react to the choice has to call OnHitName for the family afterwards.
    static void Choose(kivWindow* window, const char* family, long mode)
    {
        window->SetItemNameFamilyValue(Code(family), mode, 1, false);
    }
    // Null when no message box is open. It is looked up anew at each call, so the result follows
    // boxes that open or are destroyed in between.
    kivUbo* Dialog() { return app.Manager()->FindWindowNamed(kivCode("usdl")); }
};
}

TEST_F(UserProfileWindowTest, ShowsTheStoredProfile)
{
    // Replaces the 1, 1, 1 of SetUp before the window reads it. The three modes differ, so a
    // mix-up of two of them would change the shown text.
    Stored(2, 0, 1);
    Headless<UserProfileWindow>* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(window), "ann|ann@example.org|2|0|1");
}

TEST_F(UserProfileWindowTest, OkaySendsOnlyWhatTheUserChanged)
{
    using Edit = std::function<void(kivWindow*)>;
    // Each case gives the stored modes, the edit made in the window and the exact calls expected,
    // in their order. With 0, 0, 0 stored and no edit, messages and pictures stay unsent while
    // position goes out as 2. With position 2 stored, choosing 0 and pressing it puts the choice
    // back to 1, which differs from 2 and is therefore sent.
    const struct
    {
        const char* what;
        int messages, pictures, position; // stored
        Edit edit;
        std::vector<std::string> calls;
    } cases[] = {
        {"no edits", 1, 1, 1, [](kivWindow*) {}, {}},
        {"no edits, a stored position 0 is sent as 2", 0, 0, 0, [](kivWindow*) {}, {"ChangeGpsRxMode(2)"}},
        {"letter case of the address",
         1,
         1,
         1,
         [](kivWindow* w) { w->SetItemNameText(Code("emai"), "Ann@example.org"); },
         {"ChangeEmail(Ann@example.org)"}},
        {"all three modes",
         1,
         1,
         1,
         [](kivWindow* w) {
             Choose(w, "med0", 2);
             Choose(w, "mei0", 0);
             Choose(w, "meg0", 2);
         },
         {"ChangeMessagesRxMode(2)", "ChangeImgRxMode(0)", "ChangeGpsRxMode(2)"}},
        {"a mode set back to the stored one",
         1,
         1,
         1,
         [](kivWindow* w) {
             // Two changes that cancel out: the comparison is with the stored 1 at the time of
             // Okay, so passing through 2 leaves no call.
             Choose(w, "med0", 2);
             Choose(w, "med0", 1);
         },
         {}},
        {"position 0 refused, then 1 sent",
         1,
         1,
         2,
         [](kivWindow* w) {
             Choose(w, "meg0", 0);
             w->OnHitName(Code("meg0"));
         },
         {"ChangeGpsRxMode(1)"}},
    };
    for (const auto& c : cases)
    {
        Stored(c.messages, c.pictures, c.position);
        engine().ownUserReadable = true;
        Headless<UserProfileWindow>* window = OpenProfile();
        ASSERT_NE(window, nullptr) << c.what;
        c.edit(window);
        Okay(window);
        EXPECT_EQ(engine().calls, c.calls) << c.what;
        EXPECT_TRUE(window->destroyed) << c.what;
        // A refused position can leave its notice open after the profile window has closed.
        // Destroying it keeps one case's box out of the next.
        if (Dialog())
            Dialog()->Destroy();
    }
}

// With no profile to compare with, the fields stay empty and the modes read 0. Okay then sends no
// mode and no empty address, and still closes the window; a typed address is the one thing that
// goes out.
TEST_F(UserProfileWindowTest, AnUnreadProfileSendsOnlyWhatIsFilledIn)
{
    const struct
    {
        const char* what;
        const char* typed;
        std::vector<std::string> calls;
    } cases[] = {
        {"nothing filled in", "", {}},
        {"an address typed", "new@example.org", {"ChangeEmail(new@example.org)"}},
    };
    engine().ownUserReadable = false;
    for (const auto& c : cases)
    {
        Headless<UserProfileWindow>* window = OpenProfile();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(Shown(window), "||0|0|0") << c.what;
        window->SetItemNameText(Code("emai"), c.typed);
        Okay(window);
        EXPECT_EQ(engine().calls, c.calls) << c.what;
        EXPECT_TRUE(window->destroyed) << c.what;
    }
}

TEST_F(UserProfileWindowTest, PositionForEverybodyIsRefusedWithTheContact)
{
    // The setting supplies the address that ends the notice, so it is stored before the window can
    // ask for it.
    engine().settings[UserProfileWindow::kContactSetting] = "help@example.org";
    Headless<UserProfileWindow>* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    window->OnHitName(Code("meg0"));
    EXPECT_EQ(Dialog(), nullptr) << "mode 1 needs no notice";
    // The first press, at mode 1, opened nothing. Now the value is 0 when the press arrives, which
    // brings the notice and sets the family back to 1.
    Choose(window, "meg0", 0);
    window->OnHitName(Code("meg0"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(Dialog()->GetItemNamed(Code("info"))),
              "Geolocalization to all people in the channel not active, for all users safety. "
              "To have it enabled, please contact help@example.org.");
    EXPECT_EQ(window->GetItemNameFamilyValue(Code("meg0")), 1);
}

TEST_F(UserProfileWindowTest, RefusedChangesAreShownAndOnlyTheyAreSentAgain)
{
    Headless<UserProfileWindow>* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    window->SetItemNameText(Code("emai"), "new@example.org");
    Choose(window, "med0", 2);
    Choose(window, "mei0", 2);
    // Of the three changes sent, two are refused and the messages mode is accepted. The window
    // stays open and names the refused ones, one per line, the address first.
    engine().refused = {"ChangeEmail", "ChangeImgRxMode"};
    Okay(window);
    EXPECT_FALSE(window->destroyed);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(Dialog()->GetItemNamed(Code("info"))),
              "The e-mail address could not be changed.\nThe pictures mode could not be changed.");
    Dialog()->Destroy();
    // The engine accepts everything again and its earlier calls are forgotten. The second Okay
    // repeats the address and the pictures mode, but not messages mode 2, which already counts as
    // stored.
    engine().refused.clear();
    engine().Clear();
    Okay(window);
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"ChangeEmail(new@example.org)", "ChangeImgRxMode(2)"}));
    EXPECT_TRUE(window->destroyed);
}

TEST_F(UserProfileWindowTest, DroppedPictureIsUploadedOnlyWhenDroppedOnThePicture)
{
    const std::string picture = folder.Path() + "/dropped.png";
    TempFolder::WriteFile(picture, bitmaptest::Solid(8, 8, 0xFF0000FF));
    const struct
    {
        const char* what;
        long x, y;
        int uploads;
    } cases[] = {{"outside", 300, 240, 0}, {"on the picture", 20, 20, 1}};
    for (const auto& c : cases)
    {
        Headless<UserProfileWindow>* window = OpenProfile();
        ASSERT_NE(window, nullptr) << c.what;
        kivPath dropped(picture.c_str());
        kivPoint point(c.x, c.y);
        window->OnDropDocument(dropped, point);
        Okay(window);
        // The first count wants the upload to come from a temporary file in the test's folder, the
        // second counts uploads from any path. Both being equal shows that dropped.png itself is
        // not what is sent.
        EXPECT_EQ(engine().Count("SendImageForUser(" + folder.Path() + "/tmp_"), c.uploads) << c.what;
        EXPECT_EQ(engine().Count("SendImageForUser"), c.uploads) << c.what;
    }
}

TEST_F(UserProfileWindowTest, CancelSendsNothing)
{
    Headless<UserProfileWindow>* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    window->SetItemNameText(Code("emai"), "new@example.org");
    // No task is awaited here: Cancel has to close the window within the call itself.
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(window->destroyed);
    EXPECT_TRUE(engine().calls.empty());
}

// A service that does not answer: the window opens at once with Okay off until the
// profile comes, and a send waits with Okay off while Cancel still closes the window,
// whose late answers then show nothing.
TEST_F(UserProfileWindowTest, TheWindowAnswersWhileTheServiceIsSilent)
{
    // False also when the item's behaviour is no button, so a wrong layout fails the later check
    // for an active Okay.
    const auto okayActive = [](kivWindow* window) {
        auto* button = dynamic_cast<kivUiBehave_button*>(window->GetItemNamed(kivCode("Okay"))->GetBehaviour());
        return button && button->IsActiveBehaviour();
    };
    // Closed before the window opens, so that its first read is held. OpenProfile would not do
    // here, as it waits for the very answer that is being kept back.
    engine().stall.Close();
    auto* window = Open<UserProfileWindow>("uspr");
    ASSERT_NE(window, nullptr);
    app.clock.Advance(1);
    EXPECT_EQ(Shown(window), "||0|0|0") << "nothing read yet";
    EXPECT_FALSE(okayActive(window));
    window->OnHitName(kivCode("Okay"));
    EXPECT_FALSE(window->destroyed) << "nothing is sent before the profile is read";
    engine().stall.Open();
    AwaitTask(window->Task());
    EXPECT_EQ(Shown(window), "ann|ann@example.org|1|1|1");
    EXPECT_TRUE(okayActive(window));

    engine().Clear();
    // The refusal gives the late answer something to report; without it, the missing dialog at the
    // end would prove nothing.
    engine().refused = {"ChangeEmail"};
    window->SetItemNameText(Code("emai"), "new@example.org");
    engine().stall.Close();
    window->OnHitName(kivCode("Okay"));
    // The second press comes while the first send is still pending and must not start another,
    // which the single recorded call confirms.
    window->OnHitName(kivCode("Okay"));
    app.clock.Advance(1);
    EXPECT_FALSE(okayActive(window)) << "the send waits";
    EXPECT_FALSE(window->destroyed);
    window->OnHitName(kivCode("Canc"));
    EXPECT_TRUE(window->destroyed);
    engine().stall.Open();
    // The engine has to be released first, or this wait for the threads could not end. Advancing
    // the clock afterwards gives a late result its chance to be handed over, so the check for no
    // dialog is made after that moment.
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(1);
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"ChangeEmail(new@example.org)"})) << "sent once";
    EXPECT_EQ(Dialog(), nullptr) << "the refusal of a closed window is not shown";
}
