/*
 * Fills in the registration window and checks its messages, its buttons and fields, and the calls
 * that reach the fake engine. Fill types the four fields; Register then presses the button and
 * waits for the service's answer, while the input checks are tested with a bare press because they
 * answer at once. Success and failure are chosen through the engine's blockingResult, which has to
 * be set before Register.
 */
#include "Windows/Account/RegistrationWindow.h"

#include "Windows/Account/AccountWindowFixture.h"
#include "Widgets/UiEditPassword.h"

using accounttest::Journal;
using VokeriApplication::RegistrationWindow;

namespace
{
class RegistrationWindowTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<RegistrationWindow>("regi");
        ASSERT_NE(Open<RegistrationWindow>("regi"), nullptr);
    }
    void Fill(const char* name, const char* password, const char* repeated, const char* mail)
    {
        Type("usna", name);
        Type("pas1", password);
        Type("pas2", repeated);
        Type("emai", mail);
    }
    // 'GoRe', and the service's answer taken.
    void Register()
    {
        Hit("GoRe");
        windowtest::AwaitTask(app->clock, dynamic_cast<RegistrationWindow*>(window)->Registering());
    }
    std::string Buttons() { return States({"Canc", "GoRe", "StRe", "Done", "prog"}); }
    std::string Fields() { return States({"usna", "emai", "pas1", "pas2"}); }
};
}

TEST_F(RegistrationWindowTest, ItOpensEmptyWithTheExplanationAndOnlyCancelAndRegister)
{
    EXPECT_NE(dynamic_cast<UiEditPassword*>(window->FindItemNamed(kivCode("pas1"))), nullptr);
    EXPECT_NE(dynamic_cast<UiEditPassword*>(window->FindItemNamed(kivCode("pas2"))), nullptr);
    EXPECT_EQ(Buttons(), "Canc+ GoRe+ StRe- Done- prog-");
    for (const char* field : {"stts", "usna", "emai", "pas1", "pas2"})
        EXPECT_EQ(Text(field), "") << field;
    // A reverse search limited to position 0 is a test for the beginning, so the rest of the
    // explanation may change freely.
    EXPECT_EQ(Text("info").rfind("]To create a new Vokeri account", 0), 0u) << Text("info");
    // The name keeps its space but loses the hyphen and the comma; the mail field below keeps "@"
    // and the dot but drops the plus sign and the space.
    EXPECT_EQ(Filtered("usna", "Bob-1, x"), "Bob-1 x");
    EXPECT_EQ(Filtered("emai", "bob+1@mail.example, "), "bob1@mail.example");
    EXPECT_EQ(Filtered("pas1", "se-cr,et"), "secret");
}

TEST_F(RegistrationWindowTest, TheChecksRunInTheirOrderAndTheFirstFailureIsShown)
{
    // The order shows because the rows before the last break several rules at once. The first has
    // no name and no mail, yet the password's length is reported; the third has unequal passwords,
    // yet the mail's length is. The fourth mail is long enough but has no "@". The last row
    // differs only in the case of one letter.
    const struct
    {
        const char *name, *password, *repeated, *mail, *message;
    } cases[] = {
        {"", "abcd", "abcd", "", "]Password too short.["},
        {"bob", "secret", "secret", "", "]Username too short.["},
        {"bobby", "secret", "other1", "a@b", "]Email too short.["},
        {"bobby", "secret", "other1", "bob.example", "]Check email field.["},
        {"bobby", "secret", "Secret", "bob@mail.example", "]Check passwords again.["},
    };
    for (const auto& c : cases)
    {
        Fill(c.name, c.password, c.repeated, c.mail);
        Hit("GoRe");
        EXPECT_EQ(Text("stts"), c.message) << c.name << "/" << c.mail;
        EXPECT_TRUE(engine().calls.empty()) << c.message;
        EXPECT_EQ(Buttons(), "Canc+ GoRe+ StRe- Done- prog-") << c.message;
        EXPECT_EQ(Fields(), "usna+ emai+ pas1+ pas2+");
        EXPECT_EQ(Text("usna"), c.name) << "the fields stay as typed";
    }
}

TEST_F(RegistrationWindowTest, ASuccessStoresTheFirstLinesAsARegisteredLogIn)
{
    // The two passwords differ after the carriage return only, so this succeeds just when each is
    // cut to its first line before the comparison.
    Fill("bobby\rmallory", "secret\rxx", "secret\ryy", "bob@mail.example\rother");
    Register();
    // The name and password are stored after the registration; the failure test below has the
    // first of these entries alone.
    EXPECT_EQ(engine().calls, (Journal{"NewUserRegistration(bobby)", "SetNameAndPassword(bobby)",
                                       "WriteSetting(public.isregisteredlogin, 1)"}));
    EXPECT_EQ(engine().registeredAccount.mail, "bob@mail.example");
    EXPECT_EQ(engine().registeredAccount.password, "secret");
    EXPECT_EQ(engine().password, "secret");
    EXPECT_EQ(Text("stts"), "]Operation completed successfully[");
    EXPECT_EQ(Value("prog"), 100);
    EXPECT_EQ(Buttons(), "Canc- GoRe- StRe- Done+ prog+");
    EXPECT_EQ(Fields(), "usna- emai- pas1- pas2-");

    engine().Clear();
    Hit("Done");
    EXPECT_EQ(engine().calls, (Journal{"Connect", "Destroy"}));
}

TEST_F(RegistrationWindowTest, AFailureShowsTheEnginesWordsAndLetsTheUserTryAgain)
{
    // The refusal comes with a text of its own, which has to reach the status line unchanged,
    // without the brackets of the window's own messages.
    engine().blockingResult = false;
    engine().registrationError = "The name bobby is taken";
    Fill("bobby", "secret", "secret", "bob@mail.example");
    Register();
    EXPECT_EQ(engine().calls, (Journal{"NewUserRegistration(bobby)"}));
    EXPECT_EQ(Text("stts"), "The name bobby is taken");
    EXPECT_EQ(Value("prog"), 0);
    EXPECT_EQ(Buttons(), "Canc+ GoRe+ StRe- Done- prog+");
    EXPECT_EQ(Fields(), "usna+ emai+ pas1+ pas2+");

    engine().Clear();
    Hit("Canc");
    EXPECT_EQ(engine().calls, (Journal{"Connect", "Destroy"})) << "cancel connects with what the engine holds";
}

TEST_F(RegistrationWindowTest, ClearEmptiesTheFourFields)
{
    Fill("bobby", "secret", "secret", "bob@mail.example");
    Hit("clea");
    for (const char* field : {"usna", "emai", "pas1", "pas2"})
        EXPECT_EQ(Text(field), "") << field;
}
