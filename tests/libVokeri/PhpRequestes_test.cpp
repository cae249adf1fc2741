#include "PhpRequestes.h"

#include <gtest/gtest.h>

#include "Checksum.h"
#include "People.h"
#include "PhpReply.h"
#include "WebApiSession.h"

using Vokeri::PhpLoginData;
using Vokeri::PhpRequestes;
using Vokeri::Text;

namespace
{

// Log-in and registration records carry the password as checksum text, so plain words pass through
// here both to fill mPassword and to build the expected pw field.
Text CrcTextOf(const char* password)
{
    Text text;
    Vokeri::Checksum::CrcText(password, text);
    return text;
}

// ---- Readers without a server ----

TEST(PhpReply, StatusWordsIgnoreLetterCaseOnly)
{
    struct Case
    {
        const char* reply;
        const char* word;
        bool is;
    };
    // The whole word between the tags must match once blanks around it are dropped: " Up " equals
    // UP, but OKAY is not taken for OK. An OK outside a status tag, such as the title of an HTML
    // error page, does not count.
    const Case cases[] = {
        {"<status>OK</status>", "OK", true},
        {"<status>ok</status>", "OK", true},
        {"<status> Up </status>", "UP", true},
        {"<status>OKAY</status>", "OK", false},
        {"<status>FAIL</status>", "OK", false},
        {"<html><title>OK</title></html>", "OK", false},
        {"", "OK", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(Vokeri::PhpReply(Text(c.reply)).StatusIs(c.word), c.is);
    }
}

TEST(PhpReply, ReadingFormsOfTopLevelAndNestedValues)
{
    // The tag n appears twice, at the top with -42 and inside outer with 7, so a lookup that
    // ignored nesting would be caught.
    const Text body = "<status>OK</status><n> -42x</n><t>  a b  </t><r><b>x</b> y</r>"
                      "<h>a&lt;b&amp;c</h><outer><n>7</n></outer><one>1</one><two>2</two>";
    const Vokeri::PhpReply reply(body);
    // Number skips the leading blank and stops at the x, giving -42. A missing tag gives 0, so a
    // caller cannot tell it from a real zero.
    EXPECT_EQ(reply.Number("n"), -42);
    EXPECT_EQ(reply.Number("missing"), 0);
    EXPECT_EQ(reply.Pure("t"), "a b");
    // Raw keeps the inner tags as they stand, while HtmlSafe below turns entities such as &lt;
    // back into characters.
    EXPECT_EQ(reply.Raw("r"), "<b>x</b> y");
    EXPECT_EQ(reply.HtmlSafe("h"), "a<b&c");
    EXPECT_EQ(reply.Child("outer").Number("n"), 7);
    // A missing child still yields a usable reader, so lookups can be chained without a check in
    // between.
    EXPECT_EQ(reply.Child("missing").Number("n"), 0);
    // The two flag tests differ for values above 1: a 2 passes NonZero but not ExactlyOne.
    EXPECT_TRUE(reply.ExactlyOne("one"));
    EXPECT_FALSE(reply.ExactlyOne("two"));
    EXPECT_TRUE(reply.NonZero("two"));
}

TEST(PhpRequestesLoginReply, StatusInAnyCaseAndOnlyOkFillsTheRecord)
{
    struct Case
    {
        const char* reply;
        int result;
    };
    // Each row carries a full session and uid, so the status alone decides. FAIL means the server
    // refused; another word or no status at all counts as a failed request.
    const Case cases[] = {
        {"<status>ok</status><sessionID>s1</sessionID><uid>9</uid>", PhpRequestes::kOk},
        {"<status>Fail</status><sessionID>s1</sessionID><uid>9</uid>", PhpRequestes::kRefused},
        {"<status>UP</status><sessionID>s1</sessionID><uid>9</uid>", PhpRequestes::kFailed},
        {"<sessionID>s1</sessionID><uid>9</uid>", PhpRequestes::kFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        PhpLoginData data;
        // A marker value, which shows that a reply other than OK leaves the caller's session text
        // alone.
        Text session = "none";
        EXPECT_EQ(PhpRequestes::ReadLoginReply(c.reply, data, session), c.result);
        const bool ok = c.result == PhpRequestes::kOk;
        EXPECT_EQ(session, ok ? "s1" : "none");
        EXPECT_EQ(data.mUserID, ok ? 9 : 0);
    }
}

TEST(PhpRequestesFormSafe, OnlyValuesThatWouldChangeTheFormAreEncoded)
{
    struct Case
    {
        const char* raw;
        const char* sent;
    };
    // This is narrower than full URL encoding: the separators & and =, the characters + and %, and
    // control bytes become % and two hex digits, as & (0x26) becomes %26. Spaces, angle brackets
    // and UTF-8 bytes go out as they are.
    const Case cases[] = {
        {"alice", "alice"},
        {"New York", "New York"},
        {"<doc>x</doc>", "<doc>x</doc>"},
        {"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
        {"line\r\nnext\x7f", "line%0D%0Anext%7F"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(PhpRequestes::FormSafe(c.raw), c.sent);
    }
}

TEST(PhpRequestesUserList, ItemsIntoTheSetAndThePeopleCache)
{
    struct Case
    {
        const char* reply;
        Vokeri::PeopleSet set;
    };
    // Items are "id,stamp" pairs parted by blanks, and a malformed item is dropped without ending
    // the list. In the row that starts with x,1 the items x,1 and 4 and 8,y and ,2 and 6, all fall
    // out; 9,-1 stays because a negative stamp is still a number.
    const Case cases[] = {
        {"<ul>5,10  7,20 </ul>", {5, 7}},       {"<ul>17,0</ul>", {17}}, {"<ul> 3,1 3,1</ul>", {3, 3}},
        {"<ul>x,1 4 8,y 9,-1 ,2 6,</ul>", {9}}, {"<ul></ul>", {}},       {"<status>OK</status>", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        Vokeri::People people;
        // The old content must go even when the reply has no ul tag at all. Since 99 is put only
        // into the set, the last check shows that parsing does not carry old set members into the
        // people cache.
        Vokeri::PeopleSet set = {99};
        Vokeri::XmlChunk reply;
        const Text body = c.reply;
        reply.get(body);
        PhpRequestes::ParseUsersChunk(reply, set, people);
        EXPECT_EQ(set, c.set);
        for (int id : c.set)
            EXPECT_NE(people.Get(id), nullptr);
        EXPECT_EQ(people.Get(99), nullptr);
    }
}

TEST(PhpRequestesUserList, ChangedStampMarksTheEntryForReloading)
{
    Vokeri::People people;
    // The stamp tells whether cached details are still current: 10 again keeps loaded, while 11
    // clears it and is stored as the new stamp.
    Vokeri::PeopleEntry* entry = people.GetOrAdd(5, 10);
    entry->loaded = true;
    Vokeri::PeopleSet set;
    Vokeri::XmlChunk reply;
    const Text same = "<ul>5,10</ul>";
    PhpRequestes::ParseUsersChunk(reply.get(same), set, people);
    EXPECT_TRUE(people.Get(5)->loaded);
    const Text changed = "<ul>5,11</ul>";
    PhpRequestes::ParseUsersChunk(reply.get(changed), set, people);
    EXPECT_FALSE(people.Get(5)->loaded);
    EXPECT_EQ(people.Get(5)->ts, 11);
}

// ---- Session scripts against the stand-in ----

class PhpRequestesSession : public ::testing::Test, public WebApiSession
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no call goes to a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(standIn.Running()) << standIn.Error(); }
};

TEST_F(PhpRequestesSession, LoginSendsItsFieldsInOrderAndReadsTheReply)
{
    PhpLoginData data;
    data.mUsername = "alice";
    data.mPassword = CrcTextOf("wonderland");
    data.mDeviceID = "device-1";
    data.mPlatform = "OSX-x86_64";
    data.mApplication = "Vokeri:1.0:2.0";
    data.mLanguage = "en";
    data.mApnToken = "token";
    ASSERT_EQ(php.Login(data), PhpRequestes::kOk);
    EXPECT_EQ(FieldNames("5/login.php"), "us pw an mi ms mc ai ur ln apn");
    // The whole body is compared, including the closing & and the "-" sent for mc. The random
    // value can be read after the call because php keeps the one it last sent.
    EXPECT_EQ(standIn.LastRequest("5/login.php"), "us=alice&pw=" + CrcTextOf("wonderland") +
                                                      "&an=0&mi=device-1&ms=OSX-x86_64&mc=-&ai=Vokeri:1.0:2.0&ur=" +
                                                      php.GetUrlRandomValue() + "&ln=en&apn=token&");
    // Login writes its results into the same record that supplied the fields.
    EXPECT_EQ(data.mUserID, 1);
    EXPECT_FALSE(php.GetSessionID().empty());
    EXPECT_EQ(data.mAddress, "127.0.0.1");
    EXPECT_EQ(data.mPort, standIn.Port());
    EXPECT_TRUE(data.mMessagesWaiting);
    EXPECT_EQ(data.mSocketOptions, 3);
    EXPECT_EQ(data.mServicesMask, "000000");
    EXPECT_NE(data.mServerTime, 0);
    // The user details stay tagged text, to be read with a PhpReply of their own.
    EXPECT_EQ(Vokeri::PhpReply(data.mUserDetails).Raw("na"), "alice");
    // The server accepting this call shows that the session ID taken from the reply is usable.
    EXPECT_TRUE(php.KeepAlive());
}

TEST_F(PhpRequestesSession, GuestLoginSendsAnonymous)
{
    PhpLoginData data;
    // The name in the record must not reach the server when mAnonymous is set; the form says
    // "anonymous" with an=1 instead.
    data.mUsername = "ignored";
    data.mAnonymous = true;
    data.mPassword = CrcTextOf("guest text");
    ASSERT_EQ(php.Login(data), PhpRequestes::kOk);
    EXPECT_EQ(FieldValue("5/login.php", "us"), "anonymous");
    EXPECT_EQ(FieldValue("5/login.php", "an"), "1");
    EXPECT_NE(data.mUserID, 0);
}

TEST_F(PhpRequestesSession, LoginResultsByReplyForm)
{
    struct Case
    {
        const char* password;
        const char* mode; // misbehaviour of the log-in script, or ""
        int result;
    };
    // Only a readable refusal gives kRefused. A damaged, missing or late answer gives kFailed even
    // though the password is right, so callers can tell a bad password from a bad connection.
    const Case cases[] = {
        {"wonderland", "", PhpRequestes::kOk},
        {"wrong", "", PhpRequestes::kRefused},
        {"wonderland", "errorpage", PhpRequestes::kFailed},
        {"wonderland", "garbage", PhpRequestes::kFailed},
        {"wonderland", "silent", PhpRequestes::kFailed},
        {"wonderland", "truncated", PhpRequestes::kFailed},
        {"wonderland", "late", PhpRequestes::kFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.password) + " " + c.mode);
        if (*c.mode)
        {
            ASSERT_TRUE(standIn.Misbehave("5/login.php", c.mode, true, 3000));
        }
        // A failed log-in must not disturb the session ID already held, so each row starts from a
        // known one.
        php.SetSessionID("before");
        PhpLoginData data;
        data.mUsername = "alice";
        data.mPassword = CrcTextOf(c.password);
        EXPECT_EQ(php.Login(data), c.result);
        if (c.result != PhpRequestes::kOk)
        {
            EXPECT_EQ(php.GetSessionID(), "before");
            EXPECT_EQ(data.mUserID, 0);
        }
    }
}

TEST_F(PhpRequestesSession, EveryRequestDrawsAFreshRandomValue)
{
    ASSERT_EQ(LogIn("alice", "wonderland"), PhpRequestes::kOk);
    // The log-in's own value is the first one compared, so the first KeepAlive has to draw a new
    // one too.
    std::string previous = FieldValue("5/login.php", "ur");
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(php.KeepAlive());
        const std::string sent = FieldValue("5/KeepAlive.php", "ur");
        EXPECT_EQ(sent.size(), 8u);
        EXPECT_EQ(sent.find_first_not_of("0123456789ABCDEF"), std::string::npos) << sent;
        EXPECT_EQ(sent, php.GetUrlRandomValue());
        EXPECT_NE(sent, previous);
        previous = sent;
    }
}

TEST_F(PhpRequestesSession, RegistrationHandsBackTheServersErrorText)
{
    struct Case
    {
        const char* name;
        const char* mail;
        int result;
        const char* error;
    };
    // Row order matters: the second dave is refused because the first row has registered that
    // name.
    const Case cases[] = {
        {"dave", "dave@example.org", PhpRequestes::kOk, ""},
        {"dave", "dave@example.org", PhpRequestes::kRefused, "user name already taken"},
        {"erin", "no address", PhpRequestes::kRefused, "invalid e-mail address"},
        // Characters that would change the form's structure reach the server unchanged.
        {"a&b=c+d%", "x+tag@example.org", PhpRequestes::kOk, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PhpLoginData data;
        data.mUsername = c.name;
        data.mPassword = CrcTextOf("secret");
        data.mMail = c.mail;
        data.mLanguage = "en";
        // Success must empty the error text and a refusal must replace it, so no old text may
        // survive either result.
        std::string error = "left over";
        EXPECT_EQ(php.RegisterUser(data, error), c.result);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(FieldNames("5/Register/Register.php"), "user password mail lang mi ms ai ur");
    // Logging in with the odd name shows that it was stored intact and that both forms encode it
    // alike.
    EXPECT_EQ(LogIn("a&b=c+d%", "secret"), PhpRequestes::kOk);
    EXPECT_EQ(LogIn("dave", "secret"), PhpRequestes::kOk);

    ASSERT_TRUE(standIn.Misbehave("5/Register/Register.php", "silent", true));
    // Without an answer there is no server text to hand back, so the caller's string stays as it
    // was, unlike after a success.
    std::string error = "kept";
    PhpLoginData data;
    EXPECT_EQ(php.RegisterUser(data, error), PhpRequestes::kFailed);
    EXPECT_EQ(error, "kept");
}

TEST_F(PhpRequestesSession, PasswordChangeIsAnErrorFlag)
{
    // True means failure here, the reverse of KeepAlive.
    EXPECT_TRUE(php.ChangePassword(CrcTextOf("new"))); // no session yet
    ASSERT_EQ(LogIn("bob", "builder"), PhpRequestes::kOk);
    EXPECT_FALSE(php.ChangePassword(CrcTextOf("rebuilt")));
    EXPECT_EQ(FieldNames("5/ChangePassword.php"), "sessionID newPassword");
    EXPECT_EQ(FieldValue("5/ChangePassword.php", "sessionID"), php.GetSessionID());
    ASSERT_TRUE(standIn.Misbehave("5/ChangePassword.php", "silent", true));
    EXPECT_TRUE(php.ChangePassword(CrcTextOf("again")));
    // The old password is dead and "rebuilt" works, so the change to "again" that got no answer
    // did not take effect.
    EXPECT_EQ(LogIn("bob", "builder"), PhpRequestes::kRefused);
    EXPECT_EQ(LogIn("bob", "rebuilt"), PhpRequestes::kOk);
}

TEST_F(PhpRequestesSession, KeepAliveUntilLogout)
{
    ASSERT_EQ(LogIn("carol", "singer"), PhpRequestes::kOk);
    EXPECT_TRUE(php.KeepAlive());
    EXPECT_EQ(FieldNames("5/KeepAlive.php"), "sessionID ur");
    for (const char* mode : {"errorpage", "garbage", "silent"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(standIn.Misbehave("5/KeepAlive.php", mode, true));
        EXPECT_FALSE(php.KeepAlive());
    }
    // The bad answers above made single calls fail but did not end the session, which still works
    // here.
    EXPECT_TRUE(php.KeepAlive());
    php.Logout();
    EXPECT_EQ(FieldNames("5/Logout.php"), "sessionID");
    EXPECT_FALSE(php.KeepAlive());
}

TEST_F(PhpRequestesSession, OwnUserInfoAndServerNotice)
{
    Vokeri::UserInfo info;
    // Without a log-in there is no user to ask about, so the call reports failure.
    EXPECT_FALSE(php.ReadUserInfo(info));
    ASSERT_EQ(LogIn("alice", "wonderland"), PhpRequestes::kOk);
    ASSERT_TRUE(php.ReadUserInfo(info));
    EXPECT_EQ(info.mail, "alice@example.org");
    EXPECT_TRUE(info.authorized);

    Vokeri::ServiceMessageData notice;
    // The reply has no text for this button, so reading it must clear what an earlier notice left
    // behind.
    notice.buttons[3].text = "stale";
    ASSERT_TRUE(php.GetServiceMessage(notice));
    EXPECT_EQ(notice.mainText, "Welcome to the local stand-in service.");
    EXPECT_EQ(notice.buttons[0].text, "OK");
    EXPECT_EQ(notice.buttons[3].text, "");
}

TEST(PhpRequestesNotice, MissingButtonsAreLeftEmpty)
{
    // The buttons are tagged by their index, and only 0 and 1 are present. The reconnect value 2
    // must read as false, because this flag takes nothing but 1 as set.
    const Text body = "<mainText> Hello </mainText><mainDisconnect>1</mainDisconnect>"
                      "<buttons><0><text>Yes</text><url>http://x</url><quit>1</quit></0>"
                      "<1><text>No</text><reconnect>2</reconnect></1></buttons>";
    Vokeri::XmlChunk message;
    Vokeri::ServiceMessageData notice;
    PhpRequestes::ReadServiceMessage(message.get(body), notice);
    EXPECT_EQ(notice.mainText, "Hello");
    EXPECT_TRUE(notice.mainDisconnect);
    EXPECT_EQ(notice.buttons[0].url, "http://x");
    EXPECT_TRUE(notice.buttons[0].quit);
    EXPECT_EQ(notice.buttons[1].text, "No");
    EXPECT_FALSE(notice.buttons[1].reconnect);
    EXPECT_EQ(notice.buttons[2].text, "");
    EXPECT_EQ(notice.buttons[3].text, "");
}

}
