/*
 * Opens the password change window over a fake engine, types into its two fields, and compares the
 * engine's journal and the status text with what is expected. Enter is the common path: it fills
 * both fields, presses Okay and waits for the saving task, so the checks after it see the final
 * state. Refused input must leave the journal empty.
 */
#include "Windows/Account/PwChangeWindow.h"

#include "Windows/Account/AccountWindowFixture.h"
#include "Widgets/UiEditPassword.h"

using accounttest::Journal;
using VokeriApplication::PwChangeWindow;

namespace
{
class PwChangeWindowTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<PwChangeWindow>("pwch");
        ASSERT_NE(Open<PwChangeWindow>("pwch"), nullptr);
    }
    void Enter(const char* password, const char* repeated)
    {
        Type("pas1", password);
        Type("pas2", repeated);
        Hit("Okay");
        windowtest::AwaitTask(app->clock, dynamic_cast<PwChangeWindow*>(window)->Saving());
    }
};
}

TEST_F(PwChangeWindowTest, EqualityIsCheckedBeforeLength)
{
    EXPECT_NE(dynamic_cast<UiEditPassword*>(window->FindItemNamed(kivCode("pas2"))), nullptr);
    EXPECT_EQ(Filtered("pas1", "a-b,c"), "abc");
    // The first row breaks both rules, being unequal and only three characters long, and gets the
    // message about equality. Four equal characters are still too short, and two empty fields
    // count as equal.
    const struct
    {
        const char *password, *repeated, *message;
    } cases[] = {{"abc", "abd", "Check passwords again."},
                 {"secret", "Secret", "Check passwords again."},
                 {"abcd", "abcd", "Password too short."},
                 {"", "", "Password too short."}};
    for (const auto& c : cases)
    {
        Enter(c.password, c.repeated);
        EXPECT_EQ(Text("stts"), c.message) << c.password << "/" << c.repeated;
        EXPECT_TRUE(engine().calls.empty());
    }
}

TEST_F(PwChangeWindowTest, AnAcceptedPasswordReconnectsWithIt)
{
    // Only the text before the carriage return counts, so these two entries match.
    Enter("n3wpass\rtail", "n3wpass");
    EXPECT_EQ(engine().calls, (Journal{"ChangePassword", "Hide", "Disconnect", "Connect", "Destroy"}));
    EXPECT_EQ(engine().changedPassword, "n3wpass");
}

TEST_F(PwChangeWindowTest, ARefusalKeepsTheWindowOpenAndSaysSo)
{
    engine().blockingResult = false;
    Enter("n3wpass", "n3wpass");
    EXPECT_EQ(engine().calls, (Journal{"ChangePassword"}));
    EXPECT_EQ(Text("stts"), "The service refused the new password.");
    EXPECT_EQ(Text("pas1"), "n3wpass");
    EXPECT_TRUE(IsOpen("pwch"));

    engine().Clear();
    Hit("Canc");
    EXPECT_EQ(engine().calls, (Journal{"Destroy"}));
}
