// The stand-in's rules, driven over HTTP against the real program on 127.0.0.1.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CheckText.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "XmlFields.h"

namespace
{

class WebScriptsTest : public ::testing::Test
{
protected:
    std::string Post(const std::string& script, const std::string& body)
    {
        std::string reply;
        // True means that a reply came, not that the request was granted: the refusal tests go
        // through here too and find "FAIL" in the text. A failed post is noted without ending the
        // test, and the caller goes on with what the reply holds.
        EXPECT_TRUE(standIn.Post(script, body, reply)) << script;
        return reply;
    }

    // Logs the account in; the session id, "" when refused.
    std::string Login(const std::string& name, const std::string& password)
    {
        // The password travels as its check text, never in plain. "an=0" marks a named account,
        // where the guest log-in sends "an=1". A refused log-in carries no session id, so the
        // result is empty and a test that depends on the session should check that first.
        const std::string reply = Post("5/login.php", "us=" + name + "&pw=" + CheckText::Of(password) + "&an=0&ur=1&");
        return XmlFields::Content(reply, "sessionID");
    }

    static std::string Status(const std::string& reply) { return XmlFields::Content(reply, "status"); }

    // Constructed with the fixture, where an ASSERT could not stop the test. That is why each test
    // body begins by asserting Running().
    StandIn standIn;
};

TEST_F(WebScriptsTest, LogInChecksThePasswordText)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    struct Case
    {
        const char* name;
        std::string body;
        const char* status;
    };
    // "wonderlant" differs from the password in its last letter only, and the text in lower case
    // has the eight characters of a check text but not its capitals. For the guest the password
    // itself does not matter, yet a check text must be there: that of "any" is accepted, an empty
    // one is refused.
    const Case cases[] = {
        {"right password text", "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&", "OK"},
        {"wrong password", "us=alice&pw=" + CheckText::Of("wonderlant") + "&an=0&", "FAIL"},
        {"password in plain", "us=alice&pw=wonderland&an=0&", "FAIL"},
        {"lower-case text", "us=alice&pw=0a1b2c3d&an=0&", "FAIL"},
        {"unknown user", "us=zed&pw=" + CheckText::Of("wonderland") + "&an=0&", "FAIL"},
        {"other user's password", "us=bob&pw=" + CheckText::Of("wonderland") + "&an=0&", "FAIL"},
        {"guest", "us=anonymous&pw=" + CheckText::Of("any") + "&an=1&", "OK"},
        {"guest without password text", "us=anonymous&pw=&an=1&", "FAIL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string reply = Post("5/login.php", c.body);
        EXPECT_EQ(Status(reply), c.status);
        // Compares two truth values, so it checks both ways: "OK" must come with a session id, and
        // "FAIL" must come without one.
        EXPECT_EQ(XmlFields::Content(reply, "sessionID").empty(), std::string(c.status) != "OK");
    }
}

TEST_F(WebScriptsTest, LogInReplyNamesTheUserAndTheStandInItself)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string reply = Post("5/login.php", "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&");
    EXPECT_EQ(XmlFields::Content(reply, "uid"), "1");
    EXPECT_EQ(XmlFields::Content(reply, "ip"), "127.0.0.1");
    EXPECT_EQ(XmlFields::Content(reply, "port"), std::to_string(standIn.Port()));
    EXPECT_EQ(XmlFields::Content(reply, "msg"), "1"); // bob's message waits
    EXPECT_EQ(XmlFields::Content(reply, "lot"), "4711,1");
    // The name is looked up inside "sud" rather than in the whole reply, so an element of the same
    // name elsewhere cannot satisfy the check.
    EXPECT_EQ(XmlFields::Content(XmlFields::Content(reply, "sud"), "na"), "alice");

    const std::string guest = Post("5/login.php", "us=anonymous&pw=" + CheckText::Of("x") + "&an=1&");
    EXPECT_EQ(XmlFields::Content(XmlFields::Content(guest, "sud"), "na"), "GUEST");
    EXPECT_NE(XmlFields::Content(guest, "uid"), "1");
}

TEST_F(WebScriptsTest, SessionScriptsRefuseAnUnknownSession)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    ASSERT_FALSE(alice.empty());
    // Logging out first turns alice's id into one that was valid once. The loop below then tries
    // three kinds of bad id: one never given out, an empty one and an ended one.
    ASSERT_EQ(Status(Post("5/Logout.php", "sessionID=" + alice + "&")), "OK");
    struct Case
    {
        const char* script;
        std::string body;
    };
    for (const std::string& id : {std::string("BOGUS"), std::string(""), alice})
    {
        // Built inside the loop because the bodies contain the id. The scripts do not take it the
        // same way: joinChannel.php calls it "sid", and SaveUserDetails.php finds it inside the
        // XML of "data". Seventeen scripts with three ids make 51 refusals.
        const Case cases[] = {
            {"5/KeepAlive.php", "sessionID=" + id + "&ur=1&"},
            {"5/ChangePassword.php", "sessionID=" + id + "&newPassword=" + CheckText::Of("n") + "&"},
            {"5/Logout.php", "sessionID=" + id + "&"},
            {"5/SearchChannel.php", "sessionID=" + id + "&direction=1&ur=1&"},
            {"5/joinChannel.php", "ch=1000&sid=" + id + "&ur=1&ts=-1&"},
            {"5/GetUserChannelStatus.php", "sessionID=" + id + "&"},
            {"5/AdminChannel.php", "sessionID=" + id + "&release=0&"},
            {"5/SaveAdmin.php", "sessionID=" + id + "&data=<administration></administration>&"},
            {"5/getUsersList.php", "sessionID=" + id + "&ur=1&"},
            {"5/SaveUserDetails.php", "data=<userData><sessionID>" + id + "</sessionID></userData>&"},
            {"5/ZMS_Get.php", "sessionID=" + id + "&ur=1&"},
            {"5/ZMS_Send.php", "sessionID=" + id + "&ur=1&data=<message><type>0</type></message>&"},
            {"5/SaveImage.php", "sessionID=" + id + "&ur=1&imagetype=2&paramid=1&data=0AFF&"},
            {"5/XML_Send.php", "sessionID=" + id + "&ur=1&data=x&kind=reportAbuse&"},
            {"5/XML_Get.php", "sessionID=" + id + "&ur=1&kind=localizationDatabase&"},
            {"5/GetUserInfo.php", "sessionID=" + id + "&"},
            {"5/GetMessage.php", "sessionID=" + id + "&"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.script) + " with session '" + id + "'");
            const std::string reply = Post(c.script, c.body);
            EXPECT_EQ(Status(reply), "FAIL");
            EXPECT_EQ(XmlFields::Content(reply, "errorString"), "INVALID SESSION");
        }
        // These two stay out of the table because their refusals have no "status" element: one
        // answers with the bare word, the other with an element of its own.
        EXPECT_EQ(Post("5/GetAdmin.php", "sessionID=" + id + "&"), "FAIL");
        EXPECT_EQ(Post("5/LoadImage.php", "sessionID=" + id + "&imagetype=2&paramid=1&"),
                  "<loadimage>INVALID SESSION</loadimage>");
    }
}

TEST_F(WebScriptsTest, JoiningSendsTheWholeRecordOnlyWhenTheStampDiffers)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    // A stamp of -1 matches no record, so the reply is "UP" with the whole record in it.
    const std::string first = Post("5/joinChannel.php", "ch=1000&sid=" + alice + "&ur=1&ts=-1&");
    EXPECT_EQ(Status(first), "UP");
    EXPECT_EQ(XmlFields::Content(first, "cn"), "Welcome");
    EXPECT_EQ(XmlFields::Content(first, "ip"), "127.0.0.1");
    // One entry for each user present, separated by blanks and led by the user id. Bob, id 2, is
    // already on the channel in the built-in world, and alice, id 1, comes after him.
    EXPECT_EQ(XmlFields::Content(first, "ul"), "2,1 1,1");
    EXPECT_EQ(XmlFields::Content(first, "pe"), "0");

    const std::string stamp = XmlFields::Content(first, "ts");
    // Sending back the stamp just received says that the cached record is current. The reply is
    // then "OK" and leaves out the channel's name, but the list of users still comes, since it can
    // change while the record stays the same.
    const std::string again = Post("5/joinChannel.php", "ch=1000&sid=" + alice + "&ur=2&ts=" + stamp + "&");
    EXPECT_EQ(Status(again), "OK");
    EXPECT_EQ(XmlFields::Content(again, "cn"), "");
    EXPECT_EQ(XmlFields::Content(again, "ul"), "2,1 1,1");

    // Moving on takes alice off channel 1000.
    Post("5/joinChannel.php", "ch=1234&sid=" + alice + "&ur=3&ts=-1&");
    // Bob has to do the looking, because alice would put herself back on the list by joining
    // again. He was listed before he logged in and must still appear only once, so "2,1" is the
    // whole list.
    const std::string bob = Login("bob", "builder");
    const std::string seen = Post("5/joinChannel.php", "ch=1000&sid=" + bob + "&ur=1&ts=-1&");
    EXPECT_EQ(XmlFields::Content(seen, "ul"), "2,1");
}

// The stamp of channel 1000 and the push port a join names, from a stand-in started
// with --push-port `pushPort` ("0": one the system picks); `adminFirst` takes the
// channel's administration before.
struct JoinedRecord
{
    std::string stamp;
    std::string pushPort;
};

// A port of 127.0.0.1 nobody listens on, other than `taken`; "" when none came.
std::string FreePortOtherThan(const std::string& taken)
{
    // Binding to port 0 lets the system pick a free port, and getsockname then writes the picked
    // number into the address. Another round is needed when the pick equals the taken port or a
    // call fails.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        close(probe);
        const std::string port = std::to_string(ntohs(address.sin_port));
        if (bound && port != taken)
            return port;
    }
    return "";
}

JoinedRecord RecordOfChannel1000(const std::string& pushPort, bool adminFirst = false)
{
    StandIn standIn("", {"--push-port", pushPort});
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // record, so failures here are only noted. The caller catches a missing stamp by asserting
    // that it is not empty.
    EXPECT_TRUE(standIn.Running()) << standIn.Error();
    StandIn::Member alice;
    EXPECT_TRUE(standIn.Join("alice", CheckText::Of("wonderland"), 1000, alice));
    std::string reply;
    if (adminFirst)
    {
        // Has to come between the two joins: the first gives alice the session and the channel to
        // administrate, and the second reads the stamp after the change.
        EXPECT_TRUE(standIn.Post("5/AdminChannel.php", "sessionID=" + alice.sessionId + "&", reply));
    }
    // Joins once more with stamp -1 so that the reply holds the whole record, whatever stamp the
    // channel has by now.
    standIn.Post("5/joinChannel.php", "ch=1000&sid=" + alice.sessionId + "&ur=2&ts=-1&", reply);
    return {XmlFields::Content(reply, "ts"), XmlFields::Content(reply, "port")};
}

TEST(ChannelStampTest, TheStampFollowsWhatTheRecordSaysAcrossRestarts)
{
    // The system picks the port for this first run only. The later runs name that port again, so
    // the push port is the same and only the administration can make the stamp differ.
    const JoinedRecord first = RecordOfChannel1000("0");
    ASSERT_FALSE(first.stamp.empty());
    ASSERT_NE(first.stamp, "0");

    // Another push port after a restart: a client's cached record is stale.
    const JoinedRecord moved = RecordOfChannel1000(FreePortOtherThan(first.pushPort));
    // Guards the next check: with the same port in both records, equal stamps would be right and
    // the comparison would show nothing.
    ASSERT_NE(moved.pushPort, first.pushPort);
    EXPECT_NE(moved.stamp, first.stamp);

    // The same record again: the cached one still holds.
    EXPECT_EQ(RecordOfChannel1000(first.pushPort).stamp, first.stamp);
    // A change of the record within a run.
    EXPECT_NE(RecordOfChannel1000(first.pushPort, true).stamp, first.stamp);
}

TEST_F(WebScriptsTest, JoinRefusals)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    struct Case
    {
        const char* channel;
        const char* errorString;
    };
    // "12x" must be refused as malformed and not read as channel 12, so the number is checked to
    // its end. 0 and 100000 are well-formed numbers and get the other answer, that there is no
    // such channel.
    const Case cases[] = {
        {"2000", "FULL"}, // two present, limit two
        {"0", "no such channel"},
        {"100000", "no such channel"},
        {"12x", "bad request"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        const std::string reply =
            Post("5/joinChannel.php", std::string("ch=") + c.channel + "&sid=" + alice + "&ur=1&ts=-1&");
        EXPECT_EQ(Status(reply), "FAIL");
        EXPECT_EQ(XmlFields::Content(reply, "errorString"), c.errorString);
    }
    // A missing element reads as "", so "0" shows that the refusal of a full channel does carry
    // "pe".
    EXPECT_EQ(XmlFields::Content(Post("5/joinChannel.php", "ch=2000&sid=" + alice + "&ts=-1&"), "pe"), "0");
}

TEST_F(WebScriptsTest, MessagesAreHandedOutOnceWithTheirTextEscaped)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    const std::string bob = Login("bob", "builder");
    // The text is wrapped twice. "%26" is the form's way to write "&", so "a%26amp;b%20c" arrives
    // as "a&amp;b c", which is XML for "a&b c". A bare "&" would end the "data" field in the
    // middle of the document.
    const std::string sent =
        Post("5/ZMS_Send.php", "sessionID=" + alice +
                                   "&ur=1&data=<message><type>0</type><recipient><id>2</id></recipient>"
                                   "<text>a%26amp;b%20c</text></message>&");
    EXPECT_EQ(Status(sent), "OK");

    const std::string inbox = Post("5/ZMS_Get.php", "sessionID=" + bob + "&ur=1&");
    const std::vector<std::string> messages = XmlFields::All(inbox, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(XmlFields::Content(messages[0], "sender"), "1");
    // The text comes back still escaped for XML. Handing it out unescaped would put a bare "&"
    // into the reply.
    EXPECT_EQ(XmlFields::Content(messages[0], "text"), "a&amp;b c");
    // The same request a second time finds nothing, since fetching a message takes it out of the
    // inbox.
    EXPECT_TRUE(XmlFields::All(Post("5/ZMS_Get.php", "sessionID=" + bob + "&"), "message").empty());

    // Recipient 2 exists and 77 does not. One unknown id refuses the whole message, so bob, the
    // valid recipient, must not get it either.
    const std::string unknown =
        Post("5/ZMS_Send.php", "sessionID=" + alice +
                                   "&data=<message><type>0</type><recipient><id>2</id><id>77</id>"
                                   "</recipient><text>x</text></message>&");
    EXPECT_EQ(Status(unknown), "FAIL");
    EXPECT_TRUE(XmlFields::All(Post("5/ZMS_Get.php", "sessionID=" + bob + "&"), "message").empty());

    const std::string own = Post("5/ZMS_Get.php", "sessionID=" + alice + "&");
    // Counted inside "usermessages" because the service's own notices come in a separate element
    // of the same reply. The one message is bob's, waiting since the start.
    EXPECT_EQ(XmlFields::All(XmlFields::Content(own, "usermessages"), "message").size(), 1u);
    EXPECT_EQ(XmlFields::Content(XmlFields::Content(own, "servicemessages"), "mainText"),
              "Welcome to the local stand-in service.");
}

TEST_F(WebScriptsTest, PicturesRoundTripAsHex)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    // Ends without "&" so that a case can add its "data" field, while the later load only closes
    // the list. Picture kind 2 with number 1 is alice's own picture, since her user id is 1.
    const std::string fields = "sessionID=" + alice + "&ur=1&imagetype=2&paramid=1";
    struct Case
    {
        const char* name;
        std::string body;
        const char* result;
    };
    // A save needs whole pairs of hex digits, a known kind and a target alice may write: "0AF" has
    // three digits, "0AFG" has a letter beyond F, and number 2 is bob. The two accepted saves
    // leave the pictures that are loaded below.
    const Case cases[] = {
        {"odd digits", fields + "&data=0AF&", "0"},
        {"not hex", fields + "&data=0AFG&", "0"},
        {"someone else's picture", "sessionID=" + alice + "&imagetype=2&paramid=2&data=0AFF&", "0"},
        {"unknown kind", "sessionID=" + alice + "&imagetype=9&paramid=1&data=0AFF&", "0"},
        {"own picture", fields + "&data=0AFF&", "1"},
        {"photo of a channel that does not exist", "sessionID=" + alice + "&imagetype=4&paramid=4321&data=FFD8&", "0"},
        {"channel photo", "sessionID=" + alice + "&imagetype=4&paramid=1000&data=FFD8&", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlFields::Content(Post("5/SaveImage.php", c.body), "postimageresult"), c.result);
    }
    // Sent as hex but served as raw bytes: the four characters "0AFF" come back as the two bytes
    // 0A and FF.
    EXPECT_EQ(Post("5/LoadImage.php", fields + "&"), std::string("\x0A\xFF"));
    // A channel's pictures are kept apart by kind. The photo was saved as kind 4, so kind 1 of the
    // same channel is still missing, and a missing picture is an empty reply rather than an error
    // text.
    EXPECT_EQ(Post("5/LoadImage.php", "sessionID=" + alice + "&imagetype=1&paramid=1000&"), "");
    EXPECT_EQ(Post("5/LoadImage.php", "sessionID=" + alice + "&imagetype=4&paramid=1000&"), std::string("\xFF\xD8"))
        << "the channel's photo, for everybody on it";
}

TEST_F(WebScriptsTest, AdministrationIsSavedWholeOrNotAtAll)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland"); // administrates 1234
    const std::string bob = Login("bob", "builder");
    // The administration scripts are sent no channel number and work on the channel the session is
    // on, so both have to join 1234 first.
    Post("5/joinChannel.php", "ch=1234&sid=" + alice + "&ts=-1&");
    Post("5/joinChannel.php", "ch=1234&sid=" + bob + "&ts=-1&");
    EXPECT_EQ(Post("5/GetAdmin.php", "sessionID=" + bob + "&"), "FAIL");

    const std::string good = "sessionID=" + alice +
                             "&data=<administration><ChannelTitle>A%26lt;B</ChannelTitle>"
                             "<limit>5</limit><coadmin><id>2</id></coadmin></administration>&";
    EXPECT_EQ(Status(Post("5/SaveAdmin.php", good)), "OK");
    // The title is valid and only the limit is not. Had the fields been stored one by one, the
    // title would now be "C"; the check below for "A&lt;B" shows that nothing of this save was
    // kept.
    const std::string bad = "sessionID=" + alice +
                            "&data=<administration><ChannelTitle>C</ChannelTitle>"
                            "<limit>x</limit></administration>&";
    EXPECT_EQ(Status(Post("5/SaveAdmin.php", bad)), "FAIL");

    // bob is now a co-administrator and may read it.
    const std::string document = Post("5/GetAdmin.php", "sessionID=" + bob + "&");
    const std::string record = XmlFields::Content(XmlFields::Content(document, "document"), "administration");
    EXPECT_EQ(XmlFields::Content(record, "ChannelTitle"), "A&lt;B");
    EXPECT_EQ(XmlFields::Content(record, "limit"), "5");
    EXPECT_EQ(XmlFields::Content(XmlFields::Content(record, "coadmin"), "id"), "2");
    // The same saved list of co-administrators decides both who may read the record and what this
    // status reports.
    EXPECT_EQ(XmlFields::Content(Post("5/GetUserChannelStatus.php", "sessionID=" + bob + "&"), "isCoadmin"), "1");
}

// Every field of the record comes back as it was saved, the ones no window shows too,
// and a save replaces the whole record.
TEST_F(WebScriptsTest, AdministrationKeepsEveryFieldOfTheRecord)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland"); // administrates 1234
    Post("5/joinChannel.php", "ch=1234&sid=" + alice + "&ts=-1&");
    // Texts as the client writes them: markup characters as "%26lt;" and the like, every
    // other byte but letters and digits as "%XX".
    auto clientSafe = [](const std::string& text) {
        std::string out;
        // Taken as unsigned because isalnum is undefined for negative values, and a negative char
        // would print as more than two hex digits.
        for (unsigned char c : text)
        {
            if (c == '<')
                out += "%26lt;";
            else if (c == '>')
                out += "%26gt;";
            else if (c == '&')
                out += "%26amp;";
            else if (c == '"')
                out += "%26quot;";
            else if (std::isalnum(c))
                out += static_cast<char>(c);
            else
            {
                // Room for "%", two digits and the closing zero. The first byte of the accented
                // letter in "Description" becomes "%C3".
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    };
    // Between them the texts hold what could get lost on the way: markup characters, quotes, a
    // percent sign, bytes beyond ASCII, the separators of a query and a line break.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"ChannelTitle", "Lobby & <friends>"},    {"DescriptionDesktop", "On the \"desk\", 100% sure"},
        {"Description", "It's caf\xC3\xA9 time"}, {"Web", "https://example.org/a?b=1&c=2"},
        {"details", "line one\r\nline two"},
    };
    std::vector<std::pair<std::string, long>> numbers;
    // Raised before each use, so the six fields of the second loop get 2 to 7, from
    // "ChannelAccessMode" to "limit". Different values show up two fields that were swapped, which
    // the flags, set to 1 throughout, cannot do.
    long value = 1;
    for (const char* name :
         {"Administrated", "AccessWithAdminPermission", "AccessWithAdminPresent", "ChannelNameAndAdminAreReserverd",
          "BellEnableCoadmins", "BellEnableAll", "BellEnableBreak", "HideNumberOnPlates"})
        numbers.push_back({name, 1});
    for (const char* name : {"ChannelAccessMode", "UserCredits", "cy", "lang", "type", "limit"})
        numbers.push_back({name, ++value});
    const std::vector<std::pair<std::string, std::string>> lists = {{"listenOnly", "<id>4</id><id>5</id>"},
                                                                    {"coadmin", "<id>2</id>"},
                                                                    {"restricted", "<id>3</id>"},
                                                                    {"excluded", "<id>6</id><id>7</id>"}};
    // Writes the full record each time and lets the argument replace the title alone, so two saves
    // differ in just that field.
    auto save = [&](const std::string& title) {
        std::string data = "<administration>";
        for (const auto& text : texts)
            data += "<" + text.first + ">" + clientSafe(text.first == "ChannelTitle" ? title : text.second) + "</" +
                    text.first + ">";
        for (const auto& number : numbers)
            data += "<" + number.first + ">" + std::to_string(number.second) + "</" + number.first + ">";
        for (const auto& list : lists)
            data += "<" + list.first + ">" + list.second + "</" + list.first + ">";
        return Status(Post("5/SaveAdmin.php", "sessionID=" + alice + "&data=" + data + "</administration>&"));
    };
    // "&amp;" has to be undone last. Taken first, it would turn "&amp;lt;", which stands for the
    // text "&lt;", into "&lt;", and the next step would make a "<" of it.
    auto unescaped = [](std::string text) {
        for (const auto& entity : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t at; (at = text.find(entity.first)) != std::string::npos;)
                text.replace(at, entity.first.size(), entity.second);
        return text;
    };
    // The second round saves over the first. Finding "Renamed" next to the other fields shows that
    // the new record took the place of the old one.
    for (const std::string& title : {std::string("Lobby & <friends>"), std::string("Renamed")})
    {
        SCOPED_TRACE(title);
        ASSERT_EQ(save(title), "OK");
        const std::string record = XmlFields::Content(
            XmlFields::Content(Post("5/GetAdmin.php", "sessionID=" + alice + "&"), "document"), "administration");
        for (const auto& text : texts)
            EXPECT_EQ(unescaped(XmlFields::Content(record, text.first)),
                      text.first == "ChannelTitle" ? title : text.second)
                << text.first;
        for (const auto& number : numbers)
            EXPECT_EQ(XmlFields::Content(record, number.first), std::to_string(number.second)) << number.first;
        for (const auto& list : lists)
            EXPECT_EQ(XmlFields::Content(record, list.first), list.second) << list.first;
    }
}

TEST_F(WebScriptsTest, TypedDocuments)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    struct Case
    {
        const char* kind;
        const char* data;
        const char* element;
        const char* value;
    };
    const Case cases[] = {
        {"checkUserName", "alice", "s", "0"},
        {"checkUserName", "newcomer", "s", "1"},
        {"checkMail", "bob@example.org", "s", "0"},
        {"checkMail", "new@example.org", "s", "1"},
        {"checkMail", "no-at-sign", "s", "0"},
        {"geo_city", "New+York", "latlng", "40.7128,-74.0060"},
        {"geo_latlng", "41.9,12.5", "city", "Rome"},
        {"reportAbuse", "<reportAbuse><ui>2</ui></reportAbuse>", "s", "1"},
        {"reportAbuse", "<reportAbuse><ui>99</ui></reportAbuse>", "s", "0"},
        {"channelSubscription", "<sub><ch>1000</ch><st>1</st></sub>", "s", "1"},
        {"channelSubscription", "<sub><ch>1000</ch><st>2</st></sub>", "s", "0"},
        {"requestService", "<serviceRequest><ui>1</ui><sv>x</sv><ma>M1</ma></serviceRequest>", "s", "1"},
        {"cancelRequestService", "<cancelRequestService><ma>M1</ma><msg>m</msg></cancelRequestService>", "s", "1"},
        {"cancelRequestService", "<cancelRequestService><ma>M1</ma><msg>m</msg></cancelRequestService>", "s", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.data);
        const std::string reply =
            Post("5/XML_Send.php", "sessionID=" + alice + "&ur=1&data=" + c.data + "&kind=" + c.kind + "&");
        EXPECT_EQ(XmlFields::Content(reply, c.element), c.value);
    }
    const std::string refused = Post("5/XML_Send.php", "sessionID=" + alice +
                                                           "&data=<serviceRequest><ma>M</ma>"
                                                           "</serviceRequest>&kind=requestService&");
    EXPECT_EQ(XmlFields::Content(refused, "s"), "0");
    // The notice's elements stand directly inside "msg".
    const std::string notice = XmlFields::Content(refused, "msg");
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // notice begins with its main text.
    EXPECT_EQ(notice.rfind("<mainText>", 0), 0u);
    EXPECT_FALSE(XmlFields::Content(notice, "mainText").empty());
}

// A world whose channel 12 refuses subscriptions and has an icon and a desktop plate.
TEST(ChannelWorldTest, AClosedChannelRefusesSubscriptionsAndSeededPicturesAreServedByKind)
{
    TempFolder folder;
    // Channel 13 has no "closed" line and serves as the counterpart to 12. The picture lines give
    // a kind, the channel and the bytes in hex.
    TempFolder::WriteFile(folder / "seed.world", "account 7 zoe pw\nchannel 12 0 0 Room\nchannel 13 0 0 Open\n"
                                                 "closed 12 Subscriptions are full.\n"
                                                 "picture 1 12 89504E47\npicture 3 12 FFD8FFE0\n");
    StandIn standIn(folder / "seed.world");
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    StandIn::Member zoe;
    ASSERT_TRUE(standIn.Join("zoe", CheckText::Of("pw"), 12, zoe));
    const std::string session = "sessionID=" + zoe.sessionId + "&ur=1&";
    std::string reply;
    struct Case
    {
        const char* data;
        const char* result;
        const char* text;
    };
    // Closing a channel stops new subscriptions only: ending one on channel 12 still succeeds. Zoe
    // is on 12 all the while, so the last row also shows that one can subscribe to a channel
    // without being on it.
    const Case cases[] = {
        {"<sub><ch>12</ch><st>1</st></sub>", "0", "Subscriptions are full."},
        {"<sub><ch>12</ch><st>0</st></sub>", "1", "Subscription ended."},
        {"<sub><ch>13</ch><st>1</st></sub>", "1", "Subscribed."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.data);
        ASSERT_TRUE(standIn.Post("5/XML_Send.php", session + "data=" + c.data + "&kind=channelSubscription&", reply));
        EXPECT_EQ(XmlFields::Content(reply, "s"), c.result);
        EXPECT_EQ(XmlFields::Content(reply, "channelSubscriptionResult"), c.text);
    }
    ASSERT_TRUE(standIn.Post("5/joinChannel.php", "ch=12&sid=" + zoe.sessionId + "&ur=2&ts=-1&", reply));
    EXPECT_EQ(XmlFields::Content(reply, "sub"), "0") << "the refusal subscribed nobody";
    // The seed gives channel 12 pictures of kinds 1 and 3, which sets two of these marks and
    // leaves the third at 0.
    EXPECT_EQ(XmlFields::Content(reply, "its"), "1");
    EXPECT_EQ(XmlFields::Content(reply, "dts"), "1");
    EXPECT_EQ(XmlFields::Content(reply, "pts"), "0");
    // "\x89PNG" is the seed's 89504E47 written out, as P, N and G are 50, 4E and 47. Kind 0 has no
    // picture in the seed and yields an empty reply.
    const struct
    {
        const char* kind;
        std::string bytes;
    } pictures[] = {{"1", "\x89PNG"}, {"3", "\xFF\xD8\xFF\xE0"}, {"0", ""}};
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.kind);
        ASSERT_TRUE(standIn.Post("5/LoadImage.php", session + "imagetype=" + picture.kind + "&paramid=12&", reply));
        EXPECT_EQ(reply, picture.bytes);
    }
}

TEST_F(WebScriptsTest, GroupsComeBackWithTheirSignatureAndTheDatabaseWithItsCheck)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string alice = Login("alice", "wonderland");
    // The line breaks between the elements are part of the test: the document must come back byte
    // for byte, not rebuilt from its parsed fields.
    const std::string groups = "<vokerigroups><version>1</version>\r\n<signature>1234567</signature>"
                               "\r\n<groups></groups></vokerigroups>";
    EXPECT_EQ(Status(Post("5/XML_Send.php", "sessionID=" + alice + "&data=" + groups + "&kind=usergroups&")), "OK");
    EXPECT_EQ(Post("5/XML_Get.php", "sessionID=" + alice + "&kind=usergroups&"), groups);
    // A new log-in is needed because the signature is handed out in the log-in reply, where it is
    // the number from inside the saved document.
    const std::string next = Post("5/login.php", "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&");
    EXPECT_EQ(XmlFields::Content(next, "ugs"), "1234567");

    const std::string database = Post("5/XML_Get.php", "sessionID=" + alice + "&kind=localizationDatabase&");
    // The last eight characters are the check text of what stands before them. Without this guard
    // a shorter reply would make the subtraction below wrap around.
    ASSERT_GT(database.size(), 8u);
    const std::string document = database.substr(0, database.size() - 8);
    EXPECT_EQ(database.substr(database.size() - 8), CheckText::Of(document));
    EXPECT_NE(document.find("<lookup_id>*VERSIONTIMESTAMP</lookup_id>"), std::string::npos);
}

TEST_F(WebScriptsTest, RegisteredAccountsCanLogIn)
{
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    const std::string pw = CheckText::Of("secret");
    struct Case
    {
        const char* name;
        std::string body;
        const char* status;
        const char* errorString;
    };
    // The second row relies on the first, which has just registered dora; its mail address is new,
    // so the name alone causes the refusal. The failing rows for erin each have one wrong field,
    // so the error text can be tied to it.
    const Case cases[] = {
        {"new account", "user=dora&password=" + pw + "&mail=dora@example.org&lang=en&", "OK", ""},
        {"taken name", "user=dora&password=" + pw + "&mail=d2@example.org&", "FAIL", "user name already taken"},
        {"plain password", "user=erin&password=secret&mail=e@example.org&", "FAIL", "invalid password"},
        {"no mail", "user=erin&password=" + pw + "&mail=&", "FAIL", "invalid e-mail address"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string reply = Post("5/Register/Register.php", c.body);
        EXPECT_EQ(Status(reply), c.status);
        EXPECT_EQ(XmlFields::Content(reply, "errorString"), c.errorString);
    }
    const std::string dora = Login("dora", "secret");
    ASSERT_FALSE(dora.empty());
    EXPECT_EQ(
        Status(Post("5/ChangePassword.php", "sessionID=" + dora + "&newPassword=" + CheckText::Of("better") + "&")),
        "OK");
    // The change replaces the password at once: the old one stops working and the new one is
    // accepted, within the same run.
    EXPECT_TRUE(Login("dora", "secret").empty());
    EXPECT_FALSE(Login("dora", "better").empty());
}

} // namespace

namespace
{

// The log-in reply's channel range holds every channel the world serves.
TEST(ChannelRangeTest, TheLogInRangeHoldsTheWorldsChannelsUnlessTheSeedNamesOne)
{
    // Without a "range" line the usual 100 to 1999 is widened as far as the channels need, so 12
    // and 30000 move both ends. A "range" line wins even if it leaves a channel outside, as 500
    // does with channel 12. A bound of 0 counts as not given and is worked out from the channels:
    // "range 500 0" with channel 30000 gives 500 to 30000.
    const struct
    {
        const char* name;
        const char* seed; // nullptr: the built-in world
        const char* low;
        const char* high;
    } cases[] = {
        {"built-in world with 2000 and 4242", nullptr, "100", "4242"},
        {"channels inside the usual range", "channel 1000 0 0 A\n", "100", "1999"},
        {"channels outside it on both sides", "channel 12 0 0 A\nchannel 30000 0 0 B\n", "12", "30000"},
        {"the seed's range", "channel 12 0 0 A\nrange 500 2500\n", "500", "2500"},
        {"a bound the seed leaves open", "channel 30000 0 0 A\nrange 500 0\n", "500", "30000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string world;
        if (c.seed)
        {
            world = folder / "seed.world";
            // The seeds in the table name no accounts, so alice is added here for the log-in
            // below. With no seed the world's name stays empty and the built-in world, which has
            // her already, is used.
            TempFolder::WriteFile(world, std::string("account 1 alice wonderland\n") + c.seed);
        }
        StandIn standIn(world);
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        std::string reply;
        ASSERT_TRUE(standIn.Post("5/login.php", "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&", reply));
        EXPECT_EQ(XmlFields::Content(reply, "rl"), c.low);
        EXPECT_EQ(XmlFields::Content(reply, "rh"), c.high);
    }
}

} // namespace
