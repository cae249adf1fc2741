// The facade's account operations against the stand-in, logged in through the engine
// thread.
#include "FacadeSession.h"

#include "PhpRequestes.h"
#include "Settings.h"

#include <functional>

using namespace Vokeri;

namespace
{
class ClientAccount : public FacadeSession
{
protected:
    void SetUp() override { Start(); }
};

TEST_F(ClientAccount, RegistrationOutcomes)
{
    const struct
    {
        const char* name;
        const char* mail;
        bool accepted;
        const char* error;
    } cases[] = {
        {"dave", "dave@example.org", true, ""},
        {"bob", "bob2@example.org", false, "user name already taken"},
        {"erin", "no address", false, "invalid e-mail address"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserAccountSettings account{c.name, "s3cret", c.mail};
        // The marker shows whether the call wrote the text: an accepted registration must replace
        // it with an empty string, a refused one with the server's reason.
        std::string error = "before";
        EXPECT_EQ(Client().NewUserRegistration(account, error), c.accepted);
        EXPECT_EQ(error, c.error);
        const std::string sent = standIn->LastRequest("5/Register/Register.php");
        // The request must carry the password in its PasswordText form, and the plain text must
        // appear nowhere in it, even when the registration is refused.
        EXPECT_NE(sent.find("password=" + PasswordText("s3cret")), std::string::npos) << sent;
        EXPECT_EQ(sent.find("s3cret"), std::string::npos) << sent;
    }
    // Joining as dave with the same password form proves that the server really stored the
    // account, beyond having answered well.
    StandIn::Member member;
    EXPECT_TRUE(standIn->Join("dave", PasswordText("s3cret"), 1000, member));
}

TEST_F(ClientAccount, RegistrationWithoutReplyKeepsTheErrorText)
{
    ASSERT_TRUE(standIn->Misbehave("5/Register/Register.php", "silent", true));
    UserAccountSettings account{"frank", "pw", "frank@example.org"};
    std::string error = "before";
    EXPECT_FALSE(Client().NewUserRegistration(account, error));
    // With no reply there is no reason to report, so the caller's text stays. This differs from
    // success, which empties it.
    EXPECT_EQ(error, "before");
}

TEST_F(ClientAccount, NameAndMailChecks)
{
    const struct
    {
        bool mail;
        std::string text;
        bool free;
    } cases[] = {
        {false, "zed", true},
        {false, "bob", false},
        {false, "", false},
        {true, "zed@example.org", true},
        {true, "alice@example.org", false},
        {true, "not-an-address", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(c.mail ? Client().CheckMail(text) : Client().CheckUserName(text), c.free);
    }
}

TEST_F(ClientAccount, PasswordChangeStoresTheNewPasswordAndTheRegisteredFlag)
{
    Settings& settings = *Manager().GetSettings();
    // Set to 0 first, so that the 1 read below can come only from the password change.
    settings.SetValue(PublicNames::cpIsRegisteredLogin, "0");
    std::string password = "Zq9plain";
    ASSERT_TRUE(Client().ChangePassword(password));
    EXPECT_EQ(settings.GetPassword(), "Zq9plain");
    EXPECT_EQ(settings.GetValue(PublicNames::cpIsRegisteredLogin), "1");
    const std::string sent = standIn->LastRequest("5/ChangePassword.php");
    EXPECT_EQ(sent.find("Zq9plain"), std::string::npos) << sent;
    StandIn::Member member;
    // The client sent a converted password, so a join with PasswordText of the new one shows that
    // both sides agree on it.
    EXPECT_TRUE(standIn->Join("alice", PasswordText("Zq9plain"), 1000, member));
}

TEST_F(ClientAccount, RefusedOrUnansweredPasswordChangeStoresNothing)
{
    for (const char* mode : {"silent", "errorpage"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(standIn->Misbehave("5/ChangePassword.php", mode, true));
        std::string password = "other";
        EXPECT_FALSE(Client().ChangePassword(password));
        // The client must keep the old password when the server did not confirm the new one;
        // otherwise its stored password could differ from the one the server accepts.
        EXPECT_EQ(Manager().GetSettings()->GetPassword(), "wonderland");
    }
}

TEST_F(ClientAccount, DetailsChangesReachTheServerAndComeBackAsTheOwnRecord)
{
    // Pairs one change with the check that recognises it in the record read back, so a single loop
    // can run setters of different types. The mail lambdas hold a reference to the local string,
    // which outlives the table.
    struct Case
    {
        const char* element;
        std::function<bool()> change;
        std::function<bool(const UserInfo&)> seen;
    };
    std::string mail = "alice@new.example.org";
    const Case cases[] = {
        {"mail", [&] { return Client().ChangeEmail(mail); }, [&](const UserInfo& i) { return i.mail == mail; }},
        {"zmsmode", [&] { return Client().ChangeMessagesRxMode(3); }, [](const UserInfo& i) { return i.zmsmode == 3; }},
        {"gpsmode", [&] { return Client().ChangeGpsRxMode(2); }, [](const UserInfo& i) { return i.gpsmode == 2; }},
        {"imgmode", [&] { return Client().ChangeImgRxMode(1); }, [](const UserInfo& i) { return i.imgmode == 1; }},
        {"apnmode", [&] { return Client().ChangeMessagesPushNotifications(true); },
         [](const UserInfo& i) { return i.apnmode; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(c.change());
        const std::string sent = standIn->LastRequest("5/SaveUserDetails.php");
        // Each request must name the changed element and none of the other four. For zmsmode,
        // "zmsmode>" has to be found while "mail>" has to be absent; both sides of the comparison
        // are then equal for every name. The bracket may arrive percent-encoded as %3E, so either
        // spelling counts.
        for (const char* other : {"mail", "zmsmode", "gpsmode", "imgmode", "apnmode"})
            EXPECT_EQ(sent.find(std::string(other) + "%3E") != std::string::npos ||
                          sent.find(std::string(other) + ">") != std::string::npos,
                      std::string(other) == c.element)
                << other << " in " << sent;
        UserInfo info;
        Client().ReadUserInfo(info);
        EXPECT_TRUE(c.seen(info));
    }
}

TEST_F(ClientAccount, UnansweredDetailsChangeLeavesTheOwnRecord)
{
    ASSERT_TRUE(standIn->Misbehave("5/SaveUserDetails.php", "silent", true));
    EXPECT_FALSE(Client().ChangeMessagesRxMode(7));
    UserInfo info;
    Client().ReadUserInfo(info);
    // 0 is the value before the change, so the 7 reached neither the server's record nor the copy
    // read here.
    EXPECT_EQ(info.zmsmode, 0);
}
}
