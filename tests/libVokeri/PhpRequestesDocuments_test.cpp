#include "PhpRequestes.h"

#include <gtest/gtest.h>

#include <functional>

#include "WebApiSession.h"

using Vokeri::PhpRequestes;
using Vokeri::ServiceMessageData;
using Vokeri::Text;

namespace
{

const char* const kSend = "5/XML_Send.php";
const char* const kGet = "5/XML_Get.php";

class PhpRequestesDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(web.standIn.Running()) << web.standIn.Error();
        ASSERT_EQ(web.LogIn("alice", "wonderland"), PhpRequestes::kOk);
    }

    // Gives the field as it travelled, before the server's form decoding, which is why expected
    // values below contain codes such as %26.
    std::string Sent(const char* field) const { return web.FieldValue(kSend, field); }

    WebApiSession web;
};

// ---- The two general requests ----

TEST_F(PhpRequestesDocuments, GeneralRequestsSendTheirFieldsInOrder)
{
    // Must be overwritten by the server's answer; the same request with a null reply pointer
    // further down shows that the answer can be declined.
    Text reply = "before";
    ASSERT_TRUE(web.php.SendXmlData(Text("<a>1</a>"), "reportAbuse", &reply));
    EXPECT_EQ(web.FieldNames(kSend), "sessionID ur data kind");
    EXPECT_EQ(Sent("sessionID"), web.php.GetSessionID());
    // GetUrlRandomValue returns the value of the latest request, so it has to be compared before
    // another call is made.
    EXPECT_EQ(Sent("ur"), web.php.GetUrlRandomValue());
    EXPECT_EQ(Sent("kind"), "reportAbuse");
    EXPECT_EQ(reply, "<s>0</s>");
    ASSERT_TRUE(web.php.SendXmlData(Text("<a>1</a>"), "reportAbuse", nullptr));

    Text document;
    ASSERT_TRUE(web.php.ReceiveXmlData(document, "localizationDatabase"));
    EXPECT_EQ(web.FieldNames(kGet), "sessionID ur kind");
    EXPECT_EQ(web.FieldValue(kGet, "kind"), "localizationDatabase");
    EXPECT_EQ(web.FieldValue(kGet, "ur"), web.php.GetUrlRandomValue());
}

// Raw texts from outside must not change the form: the server gets them back whole.
TEST_F(PhpRequestesDocuments, DocumentsAndBareTextsAreSentFormSafe)
{
    struct Case
    {
        const char* name;
        std::function<void()> send;
        const char* data; // as sent
        const char* kind;
    };
    // Form coding turns & into %26, = into %3D, + into %2B and % into %25. In a city the blanks
    // become plus signs, so its own plus must be coded first: A+B Town gives A%2BB+Town, and in
    // the other order both would end up as %2B.
    const Case cases[] = {
        {"plain name unchanged", [&] { web.php.CheckUserName("dora"); }, "dora", "checkUserName"},
        {"form characters", [&] { web.php.CheckUserName("a&b=c+d%e"); }, "a%26b%3Dc%2Bd%25e", "checkUserName"},
        {"mail", [&] { web.php.CheckMail("x+y@example.org"); }, "x%2By@example.org", "checkMail"},
        {"city blanks as plus",
         [&] {
             Text latlng, city;
             web.php.GeoCode(Text("New York"), latlng, city, true);
         },
         "New+York", "geo_city"},
        {"city with a plus of its own",
         [&] {
             Text latlng, city;
             web.php.GeoCode(Text("A+B Town"), latlng, city, true);
         },
         "A%2BB+Town", "geo_city"},
        {"position as it is",
         [&] {
             Text latlng, city;
             web.php.GeoCode(Text("41.9,12.5"), latlng, city, false);
         },
         "41.9,12.5", "geo_latlng"},
        {"built cancel document", [&] { web.php.CancelServiceRequestRegistration(Text("M-1"), Text("50% & more")); },
         "<cancelRequestService><ma>M-1</ma>%0D%0A<msg>50%25 %26amp; more</msg>%0D%0A"
         "</cancelRequestService>",
         "cancelRequestService"},
        {"built subscription document",
         [&] {
             std::string text;
             web.php.SetChannelSubScription(true, 1234, text);
         },
         "<sub><ch>1234</ch>%0D%0A<st>1</st>%0D%0A</sub>", "channelSubscription"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The calls' results are ignored; this test is about the request alone. The field is read
        // right after the call, while it is still the latest one.
        c.send();
        EXPECT_EQ(Sent("data"), c.data);
        EXPECT_EQ(Sent("kind"), c.kind);
    }
}

// ---- Kinds and their success tests ----

TEST_F(PhpRequestesDocuments, EachKindIsJudgedByItsReplyElement)
{
    // The documents come in pairs, one the server accepts and one it turns down: user 99 does not
    // exist, bob's services are not alice's to enable, and 100000 lies beyond the four-digit
    // channels.
    const Text abuse = "<reportAbuse><ui>2</ui>\r\n</reportAbuse>";
    const Text abuseOfNobody = "<reportAbuse><ui>99</ui>\r\n</reportAbuse>";
    const Text enable = "<enableServiceData><username>alice</username>\r\n"
                        "<machine>M-1</machine>\r\n</enableServiceData>";
    const Text enableOther = "<enableServiceData><username>bob</username>\r\n</enableServiceData>";
    const Text buyFree = "<channelData><ui>1</ui>\r\n<ch>4242</ch>\r\n<ma>M-1</ma>\r\n</channelData>";
    const Text buyNone = "<channelData><ui>1</ui>\r\n<ch>100000</ch>\r\n<ma>M-1</ma>\r\n</channelData>";
    struct Case
    {
        const char* name;
        std::function<bool()> call;
        bool result;
    };
    // The cases share one server and run in order. The last one fails because no service request
    // was registered for M-1 before it.
    const Case cases[] = {
        {"free user name", [&] { return web.php.CheckUserName("dora"); }, true},
        {"taken user name", [&] { return web.php.CheckUserName("alice"); }, false},
        {"free mail", [&] { return web.php.CheckMail("dora@example.org"); }, true},
        {"taken mail", [&] { return web.php.CheckMail("bob@example.org"); }, false},
        {"abuse of a user", [&] { return web.php.ReportAbuse(abuse); }, true},
        {"abuse of nobody", [&] { return web.php.ReportAbuse(abuseOfNobody); }, false},
        {"enable own services", [&] { return web.php.EnableService(enable); }, true},
        {"enable for another", [&] { return web.php.EnableService(enableOther); }, false},
        {"buy a free channel", [&] { return web.php.BuyChannel(buyFree); }, true},
        {"buy no channel", [&] { return web.php.BuyChannel(buyNone); }, false},
        {"cancel without request", [&] { return web.php.CancelServiceRequestRegistration(Text("M-1"), Text("")); },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
    }
}

TEST_F(PhpRequestesDocuments, ServiceRequestFillsTheNoticeOnlyWhenRefused)
{
    ServiceMessageData notice;
    // Marks the third button: a refusal fills the main text and the first two buttons, the second
    // with an empty text, and must leave this one as it is.
    notice.buttons[2].text = "kept";
    // The empty sv element is what gets the request refused, so that there is a notice to read.
    const Text noService = "<serviceRequest><ui>1</ui>\r\n<sv></sv>\r\n<ma>M-7</ma>\r\n"
                           "</serviceRequest>";
    EXPECT_FALSE(web.php.RegisterForService(noService, notice));
    EXPECT_EQ(notice.mainText, "The request names no service.");
    EXPECT_EQ(notice.buttons[0].text, "OK");
    EXPECT_EQ(notice.buttons[1].text, "");
    EXPECT_EQ(notice.buttons[2].text, "kept");

    // An accepted request must not touch the notice, so a text put in beforehand has to be there
    // afterwards.
    ServiceMessageData untouched;
    untouched.mainText = "before";
    const Text request = "<serviceRequest><ui>1</ui>\r\n<sv>pager</sv>\r\n<ma>M-7</ma>\r\n"
                         "</serviceRequest>";
    EXPECT_TRUE(web.php.RegisterForService(request, untouched));
    EXPECT_EQ(untouched.mainText, "before");
    // Cancelling uses up the request registered just above, so the second attempt for the same
    // machine finds nothing and fails.
    EXPECT_TRUE(web.php.CancelServiceRequestRegistration(Text("M-7"), Text("changed my mind")));
    EXPECT_FALSE(web.php.CancelServiceRequestRegistration(Text("M-7"), Text("again")));
}

TEST_F(PhpRequestesDocuments, SubscriptionHandsBackTheServersTextEitherWay)
{
    // The text is taken over from refusals too. Callers can show it either way, but must go by the
    // returned bool to learn whether the change was made.
    std::string text;
    EXPECT_TRUE(web.php.SetChannelSubScription(true, 1234, text));
    EXPECT_EQ(text, "Subscribed.");
    EXPECT_TRUE(web.php.SetChannelSubScription(false, 1234, text));
    EXPECT_EQ(text, "Subscription ended.");
    EXPECT_FALSE(web.php.SetChannelSubScription(true, 777, text));
    EXPECT_EQ(text, "No such channel.");
}

TEST_F(PhpRequestesDocuments, GeocodingFillsBothTextsOnlyOnOk)
{
    Text latlng;
    Text city;
    // With true the text is a city name, with false a position. Both outputs come from the
    // server's entry and not from the input: new york returns as New York, and 41.9,12.5 as the
    // stored position of Rome.
    ASSERT_TRUE(web.php.GeoCode(Text("new york"), latlng, city, true));
    EXPECT_EQ(latlng, "40.7128,-74.0060");
    EXPECT_EQ(city, "New York");
    ASSERT_TRUE(web.php.GeoCode(Text("41.9,12.5"), latlng, city, false));
    EXPECT_EQ(latlng, "41.9028,12.4964");
    EXPECT_EQ(city, "Rome");
    // The variables still hold Rome from the call before, so a failed lookup that cleared or
    // overwrote them would show.
    EXPECT_FALSE(web.php.GeoCode(Text("Atlantis"), latlng, city, true));
    EXPECT_EQ(city, "Rome");
    EXPECT_FALSE(web.php.GeoCode(Text("north"), latlng, city, false));
    EXPECT_EQ(latlng, "41.9028,12.4964");
}

TEST_F(PhpRequestesDocuments, GroupsTravelBothWaysByteForByte)
{
    Text groups = "unchanged";
    EXPECT_FALSE(web.php.ReceiveUserGroups(groups)); // none stored yet: an empty reply
    EXPECT_EQ(groups, "unchanged");

    // The name holds a bare & and %, and the lines end in CR LF. The document is coded for the
    // form but not escaped again, so the comparison below finds a single byte changed on the way.
    const Text sent = "<vokerigroups><version>1</version>\r\n<signature>1700000000</signature>\r\n"
                      "<groups><group><name>Tom & Jerry = 100%+</name>\r\n<id>100</id>\r\n"
                      "<items><id>2</id>\r\n<id>3</id>\r\n</items></group></groups>"
                      "</vokerigroups>";
    ASSERT_TRUE(web.php.SendUserGroups(sent));
    ASSERT_TRUE(web.php.ReceiveUserGroups(groups));
    EXPECT_EQ(groups, sent);
    // The server looks for its own root element and refuses another document.
    EXPECT_FALSE(web.php.SendUserGroups(Text("<notgroups/>")));
}

TEST_F(PhpRequestesDocuments, TextDatabaseIsHandedBackWholeWithItsCheck)
{
    Text database;
    // The check is handed over as part of the text, not verified away or cut off, so whoever uses
    // the database has to allow for the eight bytes at its end.
    ASSERT_TRUE(web.php.ReceiveLocalizationDatabase(database));
    EXPECT_EQ(database.find("<language>"), 0u);
    // Its last eight bytes are the CRC text of the rest.
    ASSERT_GT(database.size(), 8u);
    Text check;
    // The size test above has to come first: with fewer than eight bytes, size() - 8 would wrap
    // around to a huge number.
    Vokeri::Checksum::CrcText(database.substr(0, database.size() - 8), check);
    EXPECT_EQ(database.substr(database.size() - 8), check);
}

// ---- Replies that are not the script's ----

TEST_F(PhpRequestesDocuments, WithoutUsableReplyEveryKindFailsAndKeepsTheCallersTexts)
{
    struct Kind
    {
        const char* name;
        const char* script;
        std::function<bool()> call;
    };
    // These variables are shared by the calls below through all the modes and compared once at the
    // end, so a single call that wrote to one of them is enough to fail the test.
    Text latlng = "latlng";
    Text city = "city";
    Text groups = "groups";
    ServiceMessageData notice;
    notice.mainText = "notice";
    std::string subscription;
    const Kind kinds[] = {
        {"name check", kSend, [&] { return web.php.CheckUserName("dora"); }},
        {"abuse", kSend, [&] { return web.php.ReportAbuse(Text("<reportAbuse><ui>2</ui></reportAbuse>")); }},
        {"geocoding", kSend, [&] { return web.php.GeoCode(Text("Rome"), latlng, city, true); }},
        {"groups sent", kSend, [&] { return web.php.SendUserGroups(Text("<vokerigroups/>")); }},
        {"groups fetched", kGet, [&] { return web.php.ReceiveUserGroups(groups); }},
        {"subscription", kSend, [&] { return web.php.SetChannelSubScription(true, 1000, subscription); }},
    };
    for (const char* mode : {"silent", "late", "errorpage", "garbage", "truncated"})
    {
        for (const Kind& kind : kinds)
        {
            SCOPED_TRACE(std::string(mode) + " " + kind.name);
            // Set again before each call, because a misbehaviour is used up by the request it
            // hits.
            ASSERT_TRUE(web.standIn.Misbehave(kind.script, mode, true, 1500));
            EXPECT_FALSE(kind.call());
        }
    }
    EXPECT_EQ(latlng, "latlng");
    EXPECT_EQ(city, "city");
    EXPECT_EQ(groups, "groups");
    EXPECT_EQ(subscription, ""); // an error page is a reply without the text
    EXPECT_EQ(notice.mainText, "notice");

    // The notice and the database are tried with silence alone, the case in which there is no
    // reply to read from.
    ASSERT_TRUE(web.standIn.Misbehave(kSend, "silent", true));
    EXPECT_FALSE(web.php.RegisterForService(Text("<serviceRequest/>"), notice));
    EXPECT_EQ(notice.mainText, "notice");
    Text database = "database";
    ASSERT_TRUE(web.standIn.Misbehave(kGet, "silent", true));
    EXPECT_FALSE(web.php.ReceiveLocalizationDatabase(database));
    EXPECT_EQ(database, "database");
}

TEST_F(PhpRequestesDocuments, ChecksNeedNoSessionOtherKindsDo)
{
    // With a session the server does not know, the name and mail checks still work, as they must
    // before an account exists.
    web.php.SetSessionID("unknown");
    EXPECT_TRUE(web.php.CheckUserName("dora"));
    EXPECT_TRUE(web.php.CheckMail("dora@example.org"));
    std::string text = "before";
    EXPECT_FALSE(web.php.SetChannelSubScription(true, 1000, text));
    // The refusal carries no text for the user, and the subscription call stores that as an empty
    // string. The groups below keep their old value instead.
    EXPECT_EQ(text, "");
    Text groups = "groups";
    EXPECT_FALSE(web.php.ReceiveUserGroups(groups));
    EXPECT_EQ(groups, "groups");
}

}
