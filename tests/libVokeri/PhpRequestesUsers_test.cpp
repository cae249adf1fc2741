#include "PhpRequestes.h"

#include <gtest/gtest.h>

#include <functional>

#include "Block.h"
#include "People.h"
#include "ServiceMessagesList.h"
#include "TempFolder.h"
#include "UserMessagesList.h"
#include "WebApiSession.h"

using Vokeri::Block;
using Vokeri::PeopleEntry;
using Vokeri::PeopleSet;
using Vokeri::PhpRequestes;
using Vokeri::PhpSaveUserDetails;
using Vokeri::ServiceMessagesList;
using Vokeri::Text;
using Vokeri::UserInfo;
using Vokeri::UserMessageData;
using Vokeri::UserMessagesList;

namespace
{

const int kAlice = 1;
const int kBob = 2;
const int kCarol = 3;

// The misbehaviours after which a script has no usable reply.
const char* const kBrokenReplies[] = {"silent", "late", "errorpage", "garbage", "truncated"};

// The temporary folder holds the pictures sent and received, so the tests do not depend on files
// of the machine they run on.
class PhpRequestesUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(web.standIn.Running()) << web.standIn.Error();
        ASSERT_EQ(web.LogIn("alice", "wonderland"), PhpRequestes::kOk);
    }

    // A fatal check in a helper leaves the helper and not the test, so after a failure here the
    // calling test still runs on.
    void Misbehave(const char* script, const char* mode)
    {
        ASSERT_TRUE(web.standIn.Misbehave(script, mode, true, 1500));
    }

    Text PathOf(const char* name) const { return Text(folder.Path() + "/" + name); }

    // Copies by iterators, so zero bytes inside the text are kept and the block gets the text's
    // full length.
    static Block BytesOf(std::string const& text) { return Block{{text.begin(), text.end()}}; }

    WebApiSession web;
    TempFolder folder;
};

// ---- Fields sent ----

TEST_F(PhpRequestesUsers, EveryScriptSendsItsFieldsInOrderWithAFreshRandomValue)
{
    PeopleSet set{kBob};
    UserMessagesList messages;
    ServiceMessagesList notices;
    UserMessageData message;
    // Names the one recipient for a message sent without a recipient list, as the null pointer
    // below does.
    message.userId = kBob;
    PhpSaveUserDetails details;
    const Text picture = PathOf("picture.jpg");
    ASSERT_TRUE(BytesOf("JPEG").Save(picture));
    struct Case
    {
        const char* script;
        std::function<void()> call;
        const char* fields;
    };
    // Two scripts break the pattern of session first. The details request names no session, and
    // the save sends a single data field, because session and random value are inside its
    // document.
    const Case cases[] = {
        {"5/getUsersList.php", [&] { web.php.LoadUsers(set, web.people); }, "sessionID ur"},
        {"5/LoadUsersDetails.php", [&] { web.php.LoadPeopleInfo(set, web.people); }, "ul ur"},
        {"5/ZMS_Get.php", [&] { web.php.RetrieveUserMessages(messages, notices); }, "sessionID ur"},
        {"5/ZMS_Send.php", [&] { web.php.SendUserMessage(message, nullptr); }, "sessionID ur data"},
        {"5/SaveImage.php", [&] { web.php.PostImage(2, kAlice, picture); }, "sessionID ur imagetype paramid data"},
        {"5/LoadImage.php", [&] { web.php.LoadImageToPath(2, kAlice, PathOf("in.jpg")); },
         "sessionID ur imagetype paramid"},
        {"5/SaveUserDetails.php", [&] { web.php.SaveUserDetails(details); }, "data"},
    };
    Text previous;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        c.call();
        EXPECT_EQ(web.FieldNames(c.script), c.fields);
        // Read after the call, when it is that request's own value. It is also checked for the
        // save, whose form has no ur field.
        const Text random = web.php.GetUrlRandomValue();
        EXPECT_NE(random, previous);
        previous = random;
        if (web.FieldNames(c.script).find("ur") != std::string::npos)
        {
            EXPECT_EQ(web.FieldValue(c.script, "ur"), random);
        }
    }
    EXPECT_EQ(web.FieldValue("5/getUsersList.php", "sessionID"), web.php.GetSessionID());
    EXPECT_EQ(web.FieldValue("5/SaveImage.php", "imagetype"), "2");
    EXPECT_EQ(web.FieldValue("5/SaveImage.php", "paramid"), "1");
}

// ---- User list and details ----

TEST_F(PhpRequestesUsers, UserListFillsTheSetAndTheCacheSortedByName)
{
    // User 99 is not on the server and must be gone afterwards: the list replaces the set and is
    // not added to it.
    PeopleSet set{99};
    ASSERT_EQ(web.php.LoadUsers(set, web.people), PhpRequestes::kOk);
    EXPECT_EQ(set, (PeopleSet{kAlice, kBob, kCarol}));
    ASSERT_EQ(web.people.size(), 3u);
    for (const PeopleEntry* entry : web.people)
    {
        // The list gives an entry its time stamp but no details. An entry stays not loaded until
        // LoadPeopleInfo has filled it, which lets a caller see which details to ask for.
        EXPECT_GT(entry->ts, 0);
        EXPECT_FALSE(entry->loaded);
    }
}

TEST_F(PhpRequestesUsers, UserListWithoutUsableReplyLeavesSetAndCache)
{
    for (const char* mode : kBrokenReplies)
    {
        SCOPED_TRACE(mode);
        Misbehave("5/getUsersList.php", mode);
        // Starts with another user, so an emptied set could not pass for one left alone.
        PeopleSet set{7};
        EXPECT_EQ(web.php.LoadUsers(set, web.people), PhpRequestes::kFailed);
        EXPECT_EQ(set, PeopleSet{7});
        EXPECT_TRUE(web.people.empty());
    }
}

TEST_F(PhpRequestesUsers, DetailsFillNamedEntriesMarkThemLoadedAndSort)
{
    // Carol is already in the cache when her details arrive. They go into the existing entry, so
    // the cache ends with two entries and not three.
    web.people.GetOrAdd(kCarol, 5);
    ASSERT_EQ(web.php.LoadPeopleInfo(PeopleSet{kCarol, kBob, 77}, web.people), PhpRequestes::kOk);
    // The ids go out in the order of the set, carol before bob, yet the cache ends up with bob
    // first: the sorting is done after the reply has been read.
    EXPECT_EQ(web.FieldValue("5/LoadUsersDetails.php", "ul"), "3,2,77");
    ASSERT_EQ(web.people.size(), 2u); // the server knows no user 77
    EXPECT_EQ(web.people[0]->name, "bob");
    EXPECT_EQ(web.people[1]->name, "carol");
    const PeopleEntry* carol = web.people.Get(kCarol);
    EXPECT_TRUE(carol->loaded);
    EXPECT_TRUE(carol->stf);
    EXPECT_FALSE(carol->dnd);
    EXPECT_GT(carol->ts, 0);
}

TEST_F(PhpRequestesUsers, DetailsOfAGuestShowGuestAndAnEmptySetSendsAnEmptyList)
{
    // A second session beside alice's, logged in without a user name. The guest's requests fill
    // the guest's own cache.
    WebApiSession guest;
    Vokeri::PhpLoginData data;
    data.mAnonymous = true;
    data.mPassword = "0BADF00D";
    ASSERT_EQ(guest.php.Login(data), PhpRequestes::kOk);
    // An empty set is still sent as a request, with an empty ul field, and the call succeeds.
    ASSERT_EQ(web.php.LoadPeopleInfo(PeopleSet{}, web.people), PhpRequestes::kOk);
    EXPECT_EQ(web.FieldValue("5/LoadUsersDetails.php", "ul"), "");
    // The guest's id is the one its own user list names last.
    PeopleSet everyone;
    ASSERT_EQ(guest.php.LoadUsers(everyone, guest.people), PhpRequestes::kOk);
    ASSERT_EQ(guest.php.LoadPeopleInfo(PeopleSet{everyone.back()}, guest.people), PhpRequestes::kOk);
    EXPECT_EQ(guest.people.Get(everyone.back())->name, "Guest");
}

TEST_F(PhpRequestesUsers, DetailsWithoutUsableReplyLeaveTheCache)
{
    for (const char* mode : kBrokenReplies)
    {
        SCOPED_TRACE(mode);
        Misbehave("5/LoadUsersDetails.php", mode);
        // Details report kNotDone where the user list reports kFailed, so callers of the two
        // cannot test for the same code.
        EXPECT_EQ(web.php.LoadPeopleInfo(PeopleSet{kBob}, web.people), PhpRequestes::kNotDone);
        EXPECT_TRUE(web.people.empty());
    }
}

// ---- Own details ----

TEST(PhpRequestesOwnDetails, ReadsEntryAndRecordFromTheDetailsText)
{
    struct Case
    {
        const char* details;
        const char* name;
        bool authorized;
        bool apnmode;
    };
    // A name that is guest in any mix of cases is stored as Guest. Authorized is true for 1 but
    // not for 2, while an apnmode of 2 counts as on. In the last case both elements are missing
    // and read as false.
    const Case cases[] = {
        {"<na>GuEsT</na><authorized>1</authorized><apnmode>2</apnmode>", "Guest", true, true},
        {"<na>dora</na><authorized>2</authorized><apnmode>0</apnmode>", "dora", false, false},
        {"<na>a<b>c</b></na>", "a<b>c</b>", false, false}, // the name is raw text
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.details);
        PeopleEntry me;
        UserInfo mine;
        // The details hold no credit, so the 9 must give way to 0: the record is filled anew, and
        // old values do not shine through for elements that are missing.
        mine.credit = 9;
        PhpRequestes::ReadUserDetailsFromBlock(Text(c.details), &me, &mine);
        EXPECT_EQ(me.name, c.name);
        EXPECT_TRUE(me.loaded);
        EXPECT_EQ(mine.authorized, c.authorized);
        EXPECT_EQ(mine.apnmode, c.apnmode);
        EXPECT_EQ(mine.credit, 0);
    }
    // An empty text is no details at all. Entry and record stay as they are, unlike a text that
    // merely lacks some elements.
    PeopleEntry me;
    UserInfo mine;
    mine.credit = 9;
    PhpRequestes::ReadUserDetailsFromBlock(Text(""), &me, &mine);
    EXPECT_FALSE(me.loaded);
    EXPECT_EQ(mine.credit, 9);
}

// ---- Readers without a server ----

TEST(PhpRequestesReaders, DetailsReplyNeedsItsElementAndSkipsEntriesWithoutAnId)
{
    struct Case
    {
        const char* reply;
        int result;
        PeopleSet ids; // the cache afterwards, in name order
    };
    // An entry needs an id that is a whole number above zero: a missing id, -4, 5x and 0 are
    // skipped, and reading goes on to user 6 behind them. The ud element makes the reply usable
    // even when empty; a status of OK without it does not.
    const Case cases[] = {
        {"<ud><us><id>3</id><na>c</na></us><us><id>99</id><na>a</na></us></ud>", PhpRequestes::kOk, {99, 3}},
        {"<ud><us><na>no id</na></us><us><id>-4</id></us><us><id>5x</id></us>"
         "<us><id>0</id></us><us><id>6</id><na>b</na></us></ud>",
         PhpRequestes::kOk,
         {6}},
        {"<status>OK</status><ud></ud>", PhpRequestes::kOk, {}},
        {"<status>OK</status>", PhpRequestes::kNotDone, {}},
        {"<html><title>500</title></html>", PhpRequestes::kNotDone, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        Vokeri::People people;
        EXPECT_EQ(PhpRequestes::ReadPeopleDetailsReply(Text(c.reply), people), c.result);
        PeopleSet ids;
        people.ListAll(ids);
        EXPECT_EQ(ids, c.ids);
        for (const PeopleEntry* entry : people)
            EXPECT_TRUE(entry->loaded);
    }
}

TEST(PhpRequestesReaders, MessagesReplyNeedsOneOfItsLists)
{
    struct Case
    {
        const char* reply;
        bool result;
        size_t messages;
        size_t notices;
    };
    // An empty list is a good answer meaning nothing new, so the result depends on the element and
    // not on the count. A bare message element counts as a message, while the word usermessages in
    // a page's text is not the element.
    const Case cases[] = {
        {"<usermessages><message><sender>2</sender></message><message/></usermessages>", true, 2, 0},
        {"<servicemessages><message><mainText>x</mainText></message></servicemessages>", true, 0, 1},
        {"<status>OK</status><usermessages></usermessages>", true, 0, 0},
        {"<status>FAIL</status><errorString>INVALID SESSION</errorString>", false, 0, 0},
        {"<html><body>usermessages</body></html>", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        UserMessagesList messages;
        ServiceMessagesList notices;
        EXPECT_EQ(PhpRequestes::ReadMessagesReply(Text(c.reply), messages, notices), c.result);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(notices.size(), c.notices);
    }
}

TEST(PhpRequestesReaders, PictureErrorRepliesAreHtmlPagesAndTheErrorElement)
{
    struct Case
    {
        std::string reply;
        bool error;
    };
    // What counts is how the reply begins, in upper or lower case. The word html inside a drawing,
    // or a tag behind the first bytes of a picture, does not make it a page. The error element
    // must be closed, and an empty reply is no error.
    const Case cases[] = {
        {"<html><title>x</title></html>", true},
        {"<HTML><BODY>upper case</BODY></HTML>", true},
        {"<!DOCTYPE html><head><title>no html tag</title></head>", true},
        {"<loadimage>INVALID SESSION</loadimage>", true},
        {"<loadimage>cut", false},
        {"<svg><text>html</text></svg>", false},
        {"\r\n <html>", true}, // pictures never begin with white space; pages may
        {"\xFF\xD8<html>", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        // Built from the string's iterators, so the block holds the reply's bytes without a
        // closing zero.
        EXPECT_EQ(PhpRequestes::IsPictureErrorReply(Block{{c.reply.begin(), c.reply.end()}}), c.error);
    }
}

TEST_F(PhpRequestesUsers, SavingOnlyDoNotDisturbSendsTheFirstLinesAndThatOne)
{
    PhpSaveUserDetails details;
    // The details come in pairs: the mSend flag decides whether the value beside it goes into the
    // document. With one flag set, one line follows the user id, the session and the random value.
    details.mSendDoNotDisturb = true;
    details.mDoNotDisturb = true;
    ASSERT_EQ(web.php.SaveUserDetails(details), PhpRequestes::kOk);
    // CR LF travel encoded as %0D%0A; the server's form decoding restores them.
    const std::string expected = "<userData><userID>0</userID>%0D%0A<sessionID>" + web.php.GetSessionID() +
                                 "</sessionID>%0D%0A<ur>" + web.php.GetUrlRandomValue() +
                                 "</ur>%0D%0A<doNotDisturb>1</doNotDisturb>%0D%0A</userData>";
    EXPECT_EQ(web.FieldValue("5/SaveUserDetails.php", "data"), expected);
    PeopleEntry me;
    UserInfo mine;
    // After a save, mUserDetails holds the details text of the server's reply, ready for the same
    // reader the static tests use. It brings the whole record, so the mail is there although it
    // was not sent.
    PhpRequestes::ReadUserDetailsFromBlock(details.mUserDetails, &me, &mine);
    EXPECT_EQ(me.name, "alice");
    EXPECT_TRUE(me.dnd);
    EXPECT_EQ(mine.mail, "alice@example.org");
}

TEST_F(PhpRequestesUsers, SavedValuesWithFormCharactersReachTheServerWhole)
{
    PhpSaveUserDetails details;
    details.mSendMail = true;
    // The address contains %25 as plain text. Sent without coding it would arrive as a bare %, and
    // its plus as a blank.
    details.mMail = "a+b%25=c@example.org";
    details.mSendMessagesRxMode = true;
    details.mMessagesRxMode = 2;
    details.mSendGpsRxMode = true;
    details.mGpsRxMode = 3;
    details.mSendImgRxMode = true;
    details.mImgRxMode = 4;
    details.mSendMessagesPushNotifications = true;
    details.mMessagesPushNotifications = 1;
    ASSERT_EQ(web.php.SaveUserDetails(details), PhpRequestes::kOk);
    PeopleEntry me;
    UserInfo mine;
    PhpRequestes::ReadUserDetailsFromBlock(details.mUserDetails, &me, &mine);
    EXPECT_EQ(mine.mail, "a+b%25=c@example.org");
    EXPECT_EQ(mine.zmsmode, 2);
    EXPECT_EQ(mine.gpsmode, 3);
    EXPECT_EQ(mine.imgmode, 4);
    // The push setting has another name on the way back: a saved 1 is read as apnmode being on.
    EXPECT_TRUE(mine.apnmode);
}

TEST_F(PhpRequestesUsers, SavingFailsWithoutOkAndLeavesTheDetailsText)
{
    for (const char* mode : kBrokenReplies)
    {
        SCOPED_TRACE(mode);
        Misbehave("5/SaveUserDetails.php", mode);
        PhpSaveUserDetails details;
        details.mUserDetails = "before";
        // The details text belongs to the caller until the server has confirmed the save, so a
        // failure returns kNotDone and leaves it alone.
        EXPECT_EQ(web.php.SaveUserDetails(details), PhpRequestes::kNotDone);
        EXPECT_EQ(details.mUserDetails, "before");
    }
    PhpSaveUserDetails details;
    // An unknown session gives the same kNotDone as a broken reply; the result does not say that a
    // new login is needed.
    web.php.SetSessionID("unknown");
    EXPECT_EQ(web.php.SaveUserDetails(details), PhpRequestes::kNotDone);
}

// ---- Messages ----

TEST_F(PhpRequestesUsers, FetchReadsMessagesAndNoticesOnce)
{
    UserMessagesList messages;
    ServiceMessagesList notices;
    ASSERT_TRUE(web.php.RetrieveUserMessages(messages, notices));
    ASSERT_EQ(messages.size(), 1u);
    const UserMessageData& message = *messages[0];
    EXPECT_EQ(message.senderId, kBob);
    EXPECT_EQ(message.text, "Hello Alice, welcome to the stand-in.");
    EXPECT_GT(message.time, 0);
    // The reply gives the sender. Recipient and group stay at 0 and -1, so code that handles
    // received messages must not go by userId.
    EXPECT_EQ(message.userId, 0);
    EXPECT_EQ(message.groupId, -1);
    EXPECT_EQ(message.kind, UserMessageData::Message);
    EXPECT_FALSE(message.read);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->mainText, "Welcome to the local stand-in service.");

    // The server hands a message out once. The second fetch succeeds with nothing new, and the
    // counts stay at one because fetched messages are added to the lists and do not replace them.
    ASSERT_TRUE(web.php.RetrieveUserMessages(messages, notices));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(PhpRequestesUsers, FetchWithoutUsableReplyLeavesTheLists)
{
    UserMessagesList messages;
    ServiceMessagesList notices;
    // The lists are shared by the whole loop and checked at the end, after the unknown session has
    // been tried as well.
    for (const char* mode : kBrokenReplies)
    {
        SCOPED_TRACE(mode);
        Misbehave("5/ZMS_Get.php", mode);
        EXPECT_FALSE(web.php.RetrieveUserMessages(messages, notices));
    }
    web.php.SetSessionID("unknown");
    EXPECT_FALSE(web.php.RetrieveUserMessages(messages, notices));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(PhpRequestesUsers, SentMessageTextIsHtmlSafeAndArrivesWhole)
{
    struct Case
    {
        const char* text;
        PeopleSet recipients;
        const char* expected; // the "data" field as sent
    };
    // The text is made HTML-safe first and coded for the form second: a&b c becomes a&amp;b c and
    // then a%26amp;b%20c. Blanks travel as %20 here, and the line ends between the elements go out
    // as they are, unlike in the user details.
    const Case cases[] = {
        {"a&b c",
         {kBob},
         "<message><type>1</type>\r\n<recipient><id>2</id>\r\n</recipient>"
         "<text>a%26amp;b%20c</text>\r\n</message>"},
        {"<x>=+%",
         {kBob, kCarol},
         "<message><type>1</type>\r\n<recipient><id>2</id>\r\n<id>3</id>\r\n</recipient>"
         "<text>%26lt;x%26gt;%3D%2B%25</text>\r\n</message>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UserMessageData message;
        // The kind is sent as its number, which is 1 for an invitation.
        message.kind = UserMessageData::Invitation;
        message.text = c.text;
        // The table is const, so the call gets the address of a copy.
        PeopleSet recipients = c.recipients;
        web.php.SendUserMessage(message, &recipients);
        EXPECT_EQ(web.FieldValue("5/ZMS_Send.php", "data"), c.expected);
    }
    UserMessageData message;
    message.userId = kBob;
    message.text = "alone";
    web.php.SendUserMessage(message, nullptr);

    // Bob, on the same server, reads them back as they were typed.
    PhpRequestes bob;
    bob.SetAddressAndPort("127.0.0.1", web.standIn.Port());
    Vokeri::PhpLoginData login;
    login.mUsername = "bob";
    // The login takes the password as its CRC text and not as typed, so it has to be converted
    // here.
    Vokeri::Checksum::CrcText("builder", login.mPassword);
    ASSERT_EQ(bob.Login(login), PhpRequestes::kOk);
    UserMessagesList messages;
    ServiceMessagesList notices;
    ASSERT_TRUE(bob.RetrieveUserMessages(messages, notices));
    // Bob was a recipient in both table cases, the second time along with carol, and got the last
    // message alone. They arrive in the order they were sent.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0]->text, "a&b c");
    EXPECT_EQ(messages[1]->text, "<x>=+%");
    EXPECT_EQ(messages[2]->text, "alone");
    EXPECT_EQ(messages[2]->senderId, kAlice);
}

// ---- Pictures ----

TEST_F(PhpRequestesUsers, PictureUploadSendsHexAndDownloadStoresTheSameBytes)
{
    // The length is given because the third byte is zero and would otherwise end the string after
    // two bytes.
    const std::string bytes("\x0A\xFF\x00\x3C\x7F", 5);
    const Text source = PathOf("source.jpg");
    ASSERT_TRUE(BytesOf(bytes).Save(source));
    ASSERT_TRUE(web.php.PostImage(2, kAlice, source));
    // Two upper-case digits for a byte, with leading zeros kept: 0A and 00 must not shrink to A
    // and 0, or the server could not split the text into bytes again.
    EXPECT_EQ(web.FieldValue("5/SaveImage.php", "data"), "0AFF003C7F");

    const Text target = PathOf("user_1.jpg");
    ASSERT_TRUE(web.php.LoadImageToPath(2, kAlice, target));
    Block stored;
    ASSERT_TRUE(stored.Load(target));
    EXPECT_EQ(stored, BytesOf(bytes));
}

TEST_F(PhpRequestesUsers, UploadIsJudgedByTheServersResult)
{
    const Text source = PathOf("source.jpg");
    ASSERT_TRUE(BytesOf("JPEG").Save(source));
    EXPECT_FALSE(web.php.PostImage(2, kBob, source)); // not alice's own picture
    EXPECT_FALSE(web.php.PostImage(2, kAlice, PathOf("missing.jpg")));
    // The refused upload before carried the file's bytes, so an empty field shows that this is the
    // request for the missing file: it is sent without data, and the result is still false.
    EXPECT_EQ(web.FieldValue("5/SaveImage.php", "data"), "");
    for (const char* mode : kBrokenReplies)
    {
        SCOPED_TRACE(mode);
        Misbehave("5/SaveImage.php", mode);
        EXPECT_FALSE(web.php.PostImage(2, kAlice, source));
    }
}

// Each case uploads its bytes as channel 1234's icon, then downloads them over a file
// that holds "old".
TEST_F(PhpRequestesUsers, DownloadJudgesTheReplyBeforeStoringIt)
{
    // The blanks push the page past 300 bytes, and the drawing below is 500 bytes of text.
    // Together they show that a long reply can still be an error page and a text can still be a
    // picture.
    const std::string longPage = "<!DOCTYPE html>\n<html><head>" + std::string(400, ' ') +
                                 "<title>404 Not Found</title></head><body></body></html>";
    const std::string longText = "<svg>" + std::string(495, 'x');
    struct Case
    {
        const char* name;
        std::string picture;
        bool result;
        bool removed;
        std::string stored; // what the file holds afterwards, when not removed
    };
    // True does not promise a file. A reply of two bytes means that the server has no picture, so
    // the old file is removed and the call has succeeded. An error page or error element gives
    // false and keeps the old file.
    const Case cases[] = {
        {"a picture", "\xFF\xD8\xFF\xE0 jpeg", true, false, "\xFF\xD8\xFF\xE0 jpeg"},
        {"two bytes mean no picture", "ab", true, true, ""},
        {"short error page", "<html><title>Error</title></html>", false, false, "old"},
        {"error page past 300 bytes", longPage, false, false, "old"},
        {"error element", "<loadimage>no</loadimage>", false, false, "old"},
        {"other text is a picture", longText, true, false, longText},
    };
    const Text source = PathOf("source");
    const Text target = PathOf("channel_1234.jpg");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BytesOf(c.picture).Save(source));
        ASSERT_TRUE(web.php.PostImage(1, 1234, source));
        // Written again for each case, as the case before may have replaced or removed the file.
        ASSERT_TRUE(BytesOf("old").Save(target));
        EXPECT_EQ(web.php.LoadImageToPath(1, 1234, target), c.result);
        Block stored;
        // Loading is also the test for existence: it fails when the file is gone.
        EXPECT_EQ(!stored.Load(target), c.removed);
        if (!c.removed)
        {
            EXPECT_EQ(stored, BytesOf(c.stored));
        }
    }
}

TEST_F(PhpRequestesUsers, DownloadWithoutPictureRemovesAndFailuresKeepTheFile)
{
    const Text target = PathOf("plateDesktop_4242.jpg");
    ASSERT_TRUE(BytesOf("old").Save(target));
    // Nothing was uploaded for 4242 yet, so the outdated local file is removed and the call
    // returns true.
    EXPECT_TRUE(web.php.LoadImageToPath(3, 4242, target)); // the server has none
    EXPECT_FALSE(target.PathExists());

    // Garbage cannot be told from a picture: only these leave the file.
    const Text source = PathOf("source.jpg");
    // The server now has a picture, so the failures below come from the misbehaviour and not from
    // a missing one. Its length leaves something to cut off for the truncated reply.
    ASSERT_TRUE(BytesOf("a picture of some length").Save(source));
    ASSERT_TRUE(web.php.PostImage(3, 4242, source));
    for (const char* mode : {"silent", "late", "errorpage", "truncated"})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(BytesOf("old").Save(target));
        Misbehave("5/LoadImage.php", mode);
        EXPECT_FALSE(web.php.LoadImageToPath(3, 4242, target));
        Block stored;
        ASSERT_TRUE(stored.Load(target));
        EXPECT_EQ(stored, BytesOf("old"));
    }
    // The error for the unknown session must not be stored as a picture. The file still there is
    // the one written in the last round of the loop.
    web.php.SetSessionID("unknown");
    EXPECT_FALSE(web.php.LoadImageToPath(3, 4242, target));
    EXPECT_TRUE(target.PathExists());
}

TEST_F(PhpRequestesUsers, DownloadThatCannotBeWrittenFails)
{
    const Text source = PathOf("source.jpg");
    ASSERT_TRUE(BytesOf("JPEG bytes").Save(source));
    ASSERT_TRUE(web.php.PostImage(2, kAlice, source));
    // The picture arrives, but the folders in the path do not exist and are not created, so
    // storing fails and the call says so.
    EXPECT_FALSE(web.php.LoadImageToPath(2, kAlice, PathOf("no/such/folder/user_1.jpg")));
}

}
