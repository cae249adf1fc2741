#include <gtest/gtest.h>

#include "People.h"
#include "PhpRequestes.h"
#include "WebApiSession.h"

using Vokeri::AdministrationSettings;
using Vokeri::ChannelInfo;
using Vokeri::PhpRequestes;

namespace
{

// Alice (id 1) administers channel 1234; bob (2) sits on 1000 and on 2000, which holds
// two people at most and is full with bob and carol.
class PhpRequestesChannels : public ::testing::Test, public WebApiSession
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        ASSERT_EQ(LogIn("alice", "wonderland"), PhpRequestes::kOk);
    }

    // Joins `channel` with a record never filled; returns the result.
    int JoinFresh(int channel, ChannelInfo& info) { return php.JoinChannel(channel, info, people); }
};

TEST_F(PhpRequestesChannels, FirstJoinReadsTheWholeRecord)
{
    ChannelInfo info;
    ASSERT_EQ(JoinFresh(1234, info), PhpRequestes::kOk);
    EXPECT_EQ(FieldNames("5/joinChannel.php"), "ch sid ur ts");
    EXPECT_EQ(FieldValue("5/joinChannel.php", "ch"), "1234");
    // A record that was never filled has the timestamp -1, and the join passes it on as ts. The
    // caller holds nothing yet, so the reply brings the whole record.
    EXPECT_EQ(FieldValue("5/joinChannel.php", "ts"), "-1");
    EXPECT_EQ(FieldValue("5/joinChannel.php", "sid"), php.GetSessionID());
    EXPECT_EQ(info.number, 1234);
    EXPECT_EQ(info.numberdisplay, "12.34");
    EXPECT_EQ(info.name, "Lobby");
    EXPECT_EQ(info.address, "127.0.0.1");
    EXPECT_EQ(info.adminid, 1);
    EXPECT_TRUE(info.ad);
    EXPECT_GT(info.timestamp, 0);
    // Alice has just joined, so the reply already counts her among the users. The join also enters
    // her in the people cache handed to it.
    EXPECT_EQ(info.users, Vokeri::PeopleSet({1}));
    EXPECT_NE(people.Get(1), nullptr);

    // The display form pads the number to four digits and puts a point in the middle: 1234 gives
    // 12.34, and 5 gives 00.05.
    ChannelInfo small;
    ASSERT_EQ(JoinFresh(5, small), PhpRequestes::kOk);
    EXPECT_EQ(small.numberdisplay, "00.05");
}

TEST_F(PhpRequestesChannels, CurrentRecordOnlyTakesPermissionsUsersAndFlags)
{
    ChannelInfo info;
    ASSERT_EQ(JoinFresh(1000, info), PhpRequestes::kOk);
    // The stamp of the first reply goes out as ts in the second join. It is still current, so the
    // server has no reason to send the texts again.
    const int stamp = info.timestamp;
    // Values the server does not know: a reply that rewrote the texts or the codec would wipe them
    // out. The emptied users and the permissions of 9 work the other way round and have to be
    // replaced from the second reply.
    info.name = "kept name";
    info.address = "kept.example";
    info.codec = 77;
    info.users.clear();
    info.permissions = 9;
    ASSERT_EQ(php.JoinChannel(1000, info, people), PhpRequestes::kOk);
    EXPECT_EQ(FieldValue("5/joinChannel.php", "ts"), std::to_string(stamp));
    EXPECT_EQ(info.name, "kept name");
    EXPECT_EQ(info.address, "kept.example");
    EXPECT_EQ(info.codec, 77);
    EXPECT_EQ(info.permissions, 0);
    EXPECT_EQ(info.users, Vokeri::PeopleSet({2, 1}));
}

TEST_F(PhpRequestesChannels, JoinResultsByReplyForm)
{
    struct Case
    {
        const char* name;
        int channel;
        const char* mode; // misbehaviour of the join script, or ""
        int result;
        // Tells whether name and timestamp come from the reply. Permissions are left out of it,
        // because a full channel sets them and nothing else.
        bool recordChanged;
    };
    const Case cases[] = {
        {"full", 2000, "", PhpRequestes::kFull, false},
        {"out of range", 100000, "", PhpRequestes::kRefused, false},
        {"error page", 1234, "errorpage", PhpRequestes::kFailed, false},
        {"garbage", 1234, "garbage", PhpRequestes::kFailed, false},
        {"no reply", 1234, "silent", PhpRequestes::kFailed, false},
        {"truncated", 1234, "truncated", PhpRequestes::kFailed, false},
        {"time-out", 1234, "late", PhpRequestes::kFailed, false},
        {"joined", 1234, "", PhpRequestes::kOk, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.mode)
        {
            // The last case sets no mode and still expects a normal join, so the table relies on a
            // misbehaviour ending with the request it was set for.
            ASSERT_TRUE(standIn.Misbehave("5/joinChannel.php", c.mode, true, 3000));
        }
        ChannelInfo info;
        // Marks to recognise an untouched record by. The timestamp needs none, as a new record
        // starts at -1.
        info.name = "untouched";
        info.permissions = 5;
        EXPECT_EQ(JoinFresh(c.channel, info), c.result);
        EXPECT_EQ(info.name != "untouched", c.recordChanged);
        EXPECT_EQ(info.timestamp != -1, c.recordChanged);
        if (c.result == PhpRequestes::kFull)
        {
            // Being turned away from a full channel still tells the caller its permissions there,
            // so the 5 set above becomes 0 while the name and the timestamp stay.
            EXPECT_EQ(info.permissions, 0);
        }
    }
}

TEST_F(PhpRequestesChannels, EndedSessionIsReportedAsSuch)
{
    // The server no longer knows the session, which has a result of its own: a caller can tell it
    // from a refusal by the channel and log in again.
    php.Logout();
    ChannelInfo info;
    EXPECT_EQ(JoinFresh(1234, info), PhpRequestes::kInvalidSession);
    EXPECT_EQ(info.timestamp, -1);
}

TEST_F(PhpRequestesChannels, SearchStepsThroughTheChannels)
{
    ChannelInfo info;
    ASSERT_EQ(JoinFresh(1234, info), PhpRequestes::kOk);
    struct Case
    {
        bool forward;
        int found;
    };
    // Both searches start from the joined channel 1234, forward to 2000 and back to 1000. Finding
    // a channel does not move the user: if it did, the second search would start at 2000 and come
    // upon 1234 first.
    for (const Case& c : {Case{true, 2000}, Case{false, 1000}})
    {
        SCOPED_TRACE(c.forward);
        int channel = 0;
        // False means success here, as it does for GetUserChannelStatus and AdminChannel. The join
        // and the settings calls return result codes instead.
        EXPECT_FALSE(php.SearchChannel(c.forward, channel));
        EXPECT_EQ(channel, c.found);
        EXPECT_EQ(FieldNames("5/SearchChannel.php"), "sessionID direction ur");
        EXPECT_EQ(FieldValue("5/SearchChannel.php", "direction"), c.forward ? "1" : "0");
    }
    for (const char* mode : {"errorpage", "silent"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(standIn.Misbehave("5/SearchChannel.php", mode, true));
        // A value no search here would find, so a failed search that wrote to the caller's
        // variable would show.
        int channel = 42;
        EXPECT_TRUE(php.SearchChannel(true, channel));
        EXPECT_EQ(channel, 42);
    }
    php.Logout();
    int channel = 42;
    EXPECT_TRUE(php.SearchChannel(true, channel));
    EXPECT_EQ(channel, 42);
}

TEST_F(PhpRequestesChannels, StandingAndTakingTheAdministration)
{
    ChannelInfo info;
    // Channel 4242 has no administrator yet, so the standing read first has both flags false, and
    // alice can take the channel over afterwards.
    ASSERT_EQ(JoinFresh(4242, info), PhpRequestes::kOk);
    Vokeri::ChannelAdminPermission standing;
    ASSERT_FALSE(php.GetUserChannelStatus(standing));
    EXPECT_FALSE(standing.isAdmin);
    EXPECT_FALSE(standing.channelAdministrated);

    // The argument is the release flag: false takes the administration of the joined channel, true
    // gives it back and is sent as 1.
    EXPECT_FALSE(php.AdminChannel(false));
    EXPECT_EQ(FieldNames("5/AdminChannel.php"), "sessionID release");
    ASSERT_FALSE(php.GetUserChannelStatus(standing));
    EXPECT_TRUE(standing.isAdmin);
    EXPECT_TRUE(standing.channelAdministrated);

    EXPECT_FALSE(php.AdminChannel(true));
    EXPECT_EQ(FieldValue("5/AdminChannel.php", "release"), "1");
    ASSERT_TRUE(standIn.Misbehave("5/AdminChannel.php", "errorpage", true));
    EXPECT_TRUE(php.AdminChannel(false));

    ASSERT_TRUE(standIn.Misbehave("5/GetUserChannelStatus.php", "errorpage", true));
    // The error page holds no standing, so the 9 must outlast the failed call.
    standing.type = 9;
    EXPECT_TRUE(php.GetUserChannelStatus(standing));
    EXPECT_EQ(standing.type, 9);
}

TEST_F(PhpRequestesChannels, AdministrationRoundTrip)
{
    ChannelInfo info;
    ASSERT_EQ(JoinFresh(1234, info), PhpRequestes::kOk);
    AdministrationSettings settings;
    ASSERT_EQ(php.GetAdminSettings(settings), PhpRequestes::kOk);
    EXPECT_EQ(FieldNames("5/GetAdmin.php"), "sessionID");
    EXPECT_EQ(settings.ChannelTitle, "Lobby");

    // The title mixes characters that mean something in the document (&, < and quotes) with those
    // that mean something in a form (&, % and +). It comes back whole only if both encodings are
    // applied and undone in matching order.
    settings.ChannelTitle = "Tom & Jerry <3 \"quoted\" 100%+";
    settings.limit = 12;
    settings.coadmin = {3};
    settings.excluded = {2, 7};
    ASSERT_EQ(php.SaveAdminSettings(settings), PhpRequestes::kOk);
    EXPECT_EQ(FieldNames("5/SaveAdmin.php"), "sessionID data");

    // Read into a new record, so that the values compared below can only have come from the
    // server.
    AdministrationSettings read;
    ASSERT_EQ(php.GetAdminSettings(read), PhpRequestes::kOk);
    EXPECT_EQ(read.ChannelTitle, settings.ChannelTitle);
    EXPECT_EQ(read.limit, 12);
    EXPECT_EQ(read.coadmin, Vokeri::PeopleSet({3}));
    EXPECT_EQ(read.excluded, Vokeri::PeopleSet({2, 7}));

    // The administration title and the channel name are the same text on the server: a new record,
    // joined after the save, shows the saved title as its name.
    ChannelInfo again;
    ASSERT_EQ(JoinFresh(1234, again), PhpRequestes::kOk);
    EXPECT_EQ(again.name, settings.ChannelTitle);
}

// A read that gets anything but the record leaves the caller's record whole, so a
// later save cannot wipe the lists on the server; a save reports what the server said.
TEST_F(PhpRequestesChannels, AdministrationFailuresLeaveTheRecord)
{
    struct Case
    {
        const char* name;
        int channel;      // joined before the request
        const char* mode; // misbehaviour of both scripts, or ""
        int readResult;
        int saveResult;
    };
    const Case cases[] = {
        {"not an administrator", 1000, "", PhpRequestes::kRefused, PhpRequestes::kRefused},
        {"error page", 1234, "errorpage", PhpRequestes::kFailed, PhpRequestes::kFailed},
        {"garbage", 1234, "garbage", PhpRequestes::kFailed, PhpRequestes::kFailed},
        {"no reply", 1234, "silent", PhpRequestes::kFailed, PhpRequestes::kFailed},
        {"truncated", 1234, "truncated", PhpRequestes::kFailed, PhpRequestes::kFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChannelInfo info;
        // Join before setting the modes: the settings calls act on the channel the session is on.
        // In the first case alice sits on 1000, which she does not administer, and both calls are
        // refused.
        ASSERT_EQ(JoinFresh(c.channel, info), PhpRequestes::kOk);
        if (*c.mode)
        {
            ASSERT_TRUE(standIn.Misbehave("5/GetAdmin.php", c.mode, true));
            ASSERT_TRUE(standIn.Misbehave("5/SaveAdmin.php", c.mode, true));
        }
        // Stands for a record the user has already edited. A failed read must not empty its lists,
        // because the save below sends this same record.
        AdministrationSettings settings;
        settings.ChannelTitle = "mine";
        settings.coadmin = {3};
        settings.listenOnly = {8};
        EXPECT_EQ(php.GetAdminSettings(settings), c.readResult);
        EXPECT_EQ(settings.ChannelTitle, "mine");
        EXPECT_EQ(settings.coadmin, Vokeri::PeopleSet({3}));
        EXPECT_EQ(settings.listenOnly, Vokeri::PeopleSet({8}));
        EXPECT_EQ(php.SaveAdminSettings(settings), c.saveResult);
    }
}

TEST_F(PhpRequestesChannels, ChannelPictureAndAddressRequestsDoNothing)
{
    Vokeri::Text path = "/nowhere";
    // The result is 1 and the path stays as it was; PerformUrl below returns false. Code that
    // calls either must not expect a file or a request from it.
    EXPECT_EQ(php.RetrieveChannelImage(1234, path), 1);
    EXPECT_EQ(path, "/nowhere");
    EXPECT_FALSE(php.PerformUrl("http://127.0.0.1/"));
}

}

namespace
{

TEST(PhpRequestesJoinReply, ResultOfEachForm)
{
    struct Case
    {
        const char* reply;
        int result;
        // Of the failures, a full channel alone takes over pe; the others leave the 5 although
        // their reply may hold a pe of 1.
        int permissions; // after the reply; 5 before it
    };
    // Upper and lower case make no difference in the status or the error text. A FAIL with another
    // error text, or with none, counts as refused, while an unknown or missing status means the
    // reply was not the script's and gives kFailed.
    const Case cases[] = {
        {"<status>FAIL</status><errorString>full</errorString><pe>1</pe>", PhpRequestes::kFull, 1},
        {"<status>fail</status><errorString>Invalid Session</errorString><pe>1</pe>", PhpRequestes::kInvalidSession, 5},
        {"<status>FAIL</status><errorString>EXCLUDED</errorString><pe>1</pe>", PhpRequestes::kRefused, 5},
        {"<status>FAIL</status>", PhpRequestes::kRefused, 5},
        {"<status>ok</status><pe>0</pe><ul>4,1</ul>", PhpRequestes::kOk, 0},
        {"<status>MAYBE</status><pe>0</pe>", PhpRequestes::kFailed, 5},
        {"<pe>0</pe>", PhpRequestes::kFailed, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        Vokeri::People people;
        ChannelInfo info;
        info.permissions = 5;
        EXPECT_EQ(PhpRequestes::ReadJoinReply(c.reply, 1234, info, people), c.result);
        EXPECT_EQ(info.permissions, c.permissions);
        // None of these replies holds a ts, so even the successful short one leaves the timestamp
        // at -1.
        EXPECT_EQ(info.timestamp, -1);
    }
}

TEST(PhpRequestesJoinReply, WholeRecordDecodesItsTexts)
{
    // The status UP marks the reply with the whole record, where OK marks the short one. The ul
    // element lists pairs split by blanks, and the first number of a pair is the user id: 7,2 8,3
    // gives the users 7 and 8.
    const Vokeri::Text reply = "<status>UP</status><ip>push.example</ip><port>4000</port><codec>9</codec>"
                               "<pts>3</pts><its>4</its><dts>5</dts><pe>0</pe><cn>A &amp; B</cn><cd>&lt;d&gt;</cd>"
                               "<dd>dd</dd><ww>http://w</ww><dt>&quot;x&quot;</dt><cy>39</cy><lang>2</lang>"
                               "<hn>1</hn><ca>7</ca><ts>88</ts><ad>0</ad><sub>1</sub><ul>7,2 8,3</ul>";
    Vokeri::People people;
    ChannelInfo info;
    ASSERT_EQ(PhpRequestes::ReadJoinReply(reply, 4242, info, people), PhpRequestes::kOk);
    EXPECT_EQ(info.numberdisplay, "42.42");
    EXPECT_EQ(info.address, "push.example");
    EXPECT_EQ(info.port, 4000);
    EXPECT_EQ(info.codec, 9);
    // The three picture stamps go to slots 0, 1 and 3, so a slot does not follow from the order of
    // the elements in the reply.
    EXPECT_EQ(info.images[0].timestamp, 3);
    EXPECT_EQ(info.images[1].timestamp, 4);
    EXPECT_EQ(info.images[3].timestamp, 5);
    // Entities are decoded after the elements have been cut out. That is how the description can
    // hold <d> without being taken for markup.
    EXPECT_EQ(info.name, "A & B");
    EXPECT_EQ(info.description, "<d>");
    EXPECT_EQ(info.details, "\"x\"");
    EXPECT_EQ(info.cy, 39);
    EXPECT_TRUE(info.hidenumberonplates);
    EXPECT_EQ(info.adminid, 7);
    EXPECT_EQ(info.timestamp, 88);
    EXPECT_FALSE(info.ad);
    EXPECT_TRUE(info.sub);
    EXPECT_EQ(info.users, Vokeri::PeopleSet({7, 8}));
}

}
