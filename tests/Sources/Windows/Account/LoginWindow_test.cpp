/*
 * Checks the log-in window against the recording engine: how it fills itself from the stored name,
 * password and mode, what its buttons store and in which order, and when leaving it reconnects the
 * user. The engine's state is set before Open, because the window reads it while opening. Open
 * then empties the journal, so the expected calls are those made after the opening. Tests that
 * open the window repeatedly wait for it to be gone before they open it again.
 */
#include "Windows/Account/LoginWindow.h"

#include "Windows/Account/RegistrationWindow.h"
#include "Widgets/UiEditPassword.h"
#include "Windows/Account/AccountWindowFixture.h"

#include <gtk/gtk.h>

using accounttest::Journal;
using VokeriApplication::LoginWindow;

namespace
{
class LoginWindowTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<LoginWindow>("lgin");
        engine().userName = "alice";
        engine().password = "s3cret";
    }
};
}

TEST_F(LoginWindowTest, ItIsASheetOnTheMainWindowWithAMaskedPassword)
{
    auto* login = Open<LoginWindow>("lgin");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(login->GetNativeWindowRef())),
              GTK_WINDOW(mainWindow->GetNativeWindowRef()));
    // Tied to the main window, yet not modal, so the main window can still be used.
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(login->GetNativeWindowRef())));
    // The password field is of the masking class, and the name field must not be.
    EXPECT_NE(dynamic_cast<UiEditPassword*>(login->FindItemNamed(kivCode("pasw"))), nullptr);
    EXPECT_EQ(dynamic_cast<UiEditPassword*>(login->FindItemNamed(kivCode("unam"))), nullptr);
}

TEST_F(LoginWindowTest, TheStoredModeChoosesGuestOrRegisteredAndTheFieldsFollow)
{
    // A missing setting and an empty one both count as guest, the same as "0"; only "1" turns the
    // fields on.
    const struct
    {
        const char* stored; // null: no setting
        long mode;
        bool fieldsActive;
    } cases[] = {{nullptr, 0, false}, {"", 0, false}, {"0", 0, false}, {"1", 1, true}};
    for (const auto& c : cases)
    {
        // Erased first, so the case without a setting does not find the value of an earlier one.
        engine().settings.erase(LoginWindow::kRegisteredLoginSetting);
        if (c.stored)
            engine().settings[LoginWindow::kRegisteredLoginSetting] = c.stored;
        auto* login = Open<LoginWindow>("lgin");
        ASSERT_NE(login, nullptr);
        const std::string stored = c.stored ? c.stored : "(missing)";
        EXPECT_EQ(login->GetItemNameFamilyValue(kivCode("mod0")), c.mode) << stored;
        EXPECT_EQ(Active("unam"), c.fieldsActive) << stored;
        EXPECT_EQ(Active("pasw"), c.fieldsActive) << stored;
        EXPECT_EQ(Text("unam"), "alice") << "shown also when disabled";
        EXPECT_EQ(Text("pasw"), "s3cret");
        Hit("Canc");
        // SetFocusOrCreate could otherwise bring back the old window, which has already read the
        // previous case's setting.
        ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("lgin"); }));
    }
}

TEST_F(LoginWindowTest, SwitchingTheModeEnablesOrDisablesBothFields)
{
    Open<LoginWindow>("lgin");
    window->SetItemNameFamilyValue(kivCode("mod0"), 1, 1, true);
    EXPECT_EQ(States({"unam", "pasw"}), "unam+ pasw+");
    window->SetItemNameFamilyValue(kivCode("mod0"), 0, 1, true);
    EXPECT_EQ(States({"unam", "pasw"}), "unam- pasw-");
}

TEST_F(LoginWindowTest, TheNameTakesAHyphenButNoCommaThePasswordNeither)
{
    Open<LoginWindow>("lgin");
    // Only the comma goes from the name; hyphen, space, underscore and full stop stay. The
    // password loses both its hyphen and its comma.
    EXPECT_EQ(Filtered("unam", "Al-ice, Jr_2."), "Al-ice Jr_2.");
    EXPECT_EQ(Filtered("pasw", "pa-ss,w0rd"), "passw0rd");
}

TEST_F(LoginWindowTest, OkayStoresTheFieldsAsTheyStandWritesTheModeAndConnects)
{
    // Name and password are stored in guest mode as well, and cleared fields are stored as empty
    // rather than left out. Storing comes before Connect, so the connection is made with the new
    // values; the window hides before connecting and is destroyed last.
    const struct
    {
        const char* stored;
        bool clearFirst;
        std::string name, password;
        Journal calls;
    } cases[] = {
        {"0",
         false,
         "alice",
         "s3cret",
         {"SetNameAndPassword(alice)", "WriteSetting(public.isregisteredlogin, 0)", "Hide", "Connect", "Destroy"}},
        {"1",
         false,
         "alice",
         "s3cret",
         {"SetNameAndPassword(alice)", "WriteSetting(public.isregisteredlogin, 1)", "Hide", "Connect", "Destroy"}},
        {"1",
         true,
         "",
         "",
         {"SetNameAndPassword()", "WriteSetting(public.isregisteredlogin, 1)", "Hide", "Connect", "Destroy"}},
    };
    for (const auto& c : cases)
    {
        engine().settings[LoginWindow::kRegisteredLoginSetting] = c.stored;
        // Set again for each case, because Okay writes the fields back into the engine and the
        // cleared case leaves them empty.
        engine().userName = "alice";
        engine().password = "s3cret";
        Open<LoginWindow>("lgin");
        if (c.clearFirst)
            Hit("clea");
        Hit("Okay");
        EXPECT_EQ(engine().calls, c.calls) << c.stored << (c.clearFirst ? " cleared" : "");
        EXPECT_EQ(engine().userName, c.name);
        EXPECT_EQ(engine().password, c.password);
        ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("lgin"); }));
    }
}

TEST_F(LoginWindowTest, CancelStoresNothingAndNewAccountOpensTheRegistration)
{
    // Needed for the new-account button, which opens this window by its code.
    app->Make<VokeriApplication::RegistrationWindow>("regi");
    Open<LoginWindow>("lgin");
    Hit("Canc");
    EXPECT_EQ(engine().calls, (Journal{"Destroy"}));
    ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("lgin"); }));

    Open<LoginWindow>("lgin");
    Hit("Crac");
    // The log-in window goes without storing or connecting, just as with Cancel, and the
    // registration takes its place.
    EXPECT_EQ(engine().calls, (Journal{"Destroy"}));
    EXPECT_TRUE(IsOpen("regi"));
    ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("lgin"); }));
}

// Opening the window took the user off the air; leaving it without a log-in puts back
// on only a user who was logged in.
TEST_F(LoginWindowTest, LeavingWithoutALogInReconnectsAUserWhoWasLoggedIn)
{
    // The expected Connect follows Destroy for the button and the close box alike: the window
    // reconnects as part of being destroyed, not in the button's handler. A session time of 12 is
    // a running session and brings the Connect; -1 leaves Destroy alone.
    const struct
    {
        int sessionTime;   // -1: logged out when the window opened
        const char* leave; // a button, or "close" for the close box
        Journal calls;
    } cases[] = {
        {12, "Canc", {"Destroy", "Connect"}},
        {12, "close", {"Destroy", "Connect"}},
        {-1, "Canc", {"Destroy"}},
        {-1, "close", {"Destroy"}},
    };
    for (const auto& c : cases)
    {
        // Set before Open, since what counts is whether the user was logged in when the window
        // opened.
        engine().sessionConnectedTime = c.sessionTime;
        auto* login = Open<LoginWindow>("lgin");
        if (std::string(c.leave) == "close")
            login->Destroy();
        else
            Hit(c.leave);
        EXPECT_EQ(engine().calls, c.calls) << c.sessionTime << " " << c.leave;
        ASSERT_TRUE(windowtest::RunUntil([&] { return !IsOpen("lgin"); }));
    }
}
