// The facade's messages and invitations against the stand-in: alice (on channel 1000
// with bob) sends; the engine thread delivers.
#include "FacadeSession.h"

#include "CurrentChannel.h"
#include "Documents.h"
#include "UserMessagesList.h"

#include <functional>

using namespace Vokeri;

namespace
{
// The history is cleared before the recorded calls, because clearing it makes the delegate note
// "MessagesUpdated". The other way round, that entry would spoil the exact comparisons in the
// tests.
class ClientMessages : public FacadeSession
{
protected:
    void SetUp() override
    {
        Start();
        Client().UserMessagesListClear();
        delegate.calls.clear();
    }

    bool Delivered(const std::string& text)
    {
        return Eventually([&] { return standIn->LastRequest("5/ZMS_Send.php").find(text) != std::string::npos; });
    }

    UserMessageData Read(int index)
    {
        UserMessageData message;
        // An ASSERT cannot be used in a function that returns a value, so a bad index is reported
        // as a failure and the default message is returned.
        EXPECT_TRUE(Client().UserMessagesListRead(index, message));
        return message;
    }
};

TEST_F(ClientMessages, SendsEnterTheHistoryReadAndReachTheServer)
{
    ASSERT_TRUE(Eventually([] { return CurrentChannel::Users().size() == 2; }));
    // A message to a user is stored with group -1, one to the channel with user 0 and group 1. The
    // wire text is null for invitations, as they carry no text to search for.
    const struct
    {
        const char* name;
        std::function<void()> send;
        const char* historyText;
        int kind;
        int user;
        int group;
        const char* onTheWire;
    } cases[] = {
        {"message to a user",
         [&] {
             std::string t = "hellobob";
             Client().SendUserMessage(t, kBob);
         },
         "hellobob", UserMessageData::Message, kBob, -1, "hellobob"},
        {"message to the channel",
         [&] {
             std::string t = "helloall";
             Client().SendGroupMessage(t, 1);
         },
         "helloall", UserMessageData::Message, 0, 1, "helloall"},
        {"invitation to a user", [&] { Client().SendUserInvitation(kBob); }, "Invite to channel",
         UserMessageData::Invitation, kBob, -1, nullptr},
        {"invitation to the channel", [&] { Client().SendGroupInvitation(1); }, "Invite to channel",
         UserMessageData::Invitation, 0, 1, nullptr},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        c.send();
        // The delegate must have heard of the change by the time the send returns; nothing is
        // polled here. Delivery to the server is checked separately below.
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"MessagesUpdated"});
        ASSERT_EQ(Client().UserMessagesListCount(), index + 1);
        // The history is not cleared between cases and new entries go to its end, so the first
        // case is read at index 0 and the fourth at index 3.
        const UserMessageData stored = Read(index++);
        EXPECT_EQ(stored.text, c.historyText);
        EXPECT_EQ(stored.kind, c.kind);
        EXPECT_EQ(stored.userId, c.user);
        EXPECT_EQ(stored.groupId, c.group);
        EXPECT_EQ(stored.senderId, kAlice);
        EXPECT_TRUE(stored.read);
        EXPECT_EQ(stored.timeText, "one minute ago");
        if (c.onTheWire)
        {
            EXPECT_TRUE(Delivered(c.onTheWire));
        }
    }
    EXPECT_EQ(Client().UserMessagesListUnreadCount(), 0);
    // The invitation itself goes with an empty text.
    EXPECT_EQ(standIn->LastRequest("5/ZMS_Send.php").find("Invite"), std::string::npos);
}

// With the engine thread held up in a send, the ring fills: a message that does not fit
// stays out of the history and the delegate hears of it.
TEST_F(ClientMessages, FullRingKeepsTheMessageOutOfTheHistory)
{
    // The late reply keeps the engine thread inside the first send, so it takes nothing more from
    // the ring meanwhile.
    ASSERT_TRUE(standIn->Misbehave("5/ZMS_Send.php", "late", true, 1500));
    std::string first = "stalled";
    Client().SendUserMessage(first, kBob);
    // The first message must have left the ring before the others are queued. Otherwise it would
    // take up a place itself and the counts below would be off by one.
    ASSERT_TRUE(
        Eventually([&] { return standIn->LastRequest("5/ZMS_Send.php").find("stalled") != std::string::npos; }));
    const int sends = 12;
    for (int i = 0; i < sends; ++i)
    {
        std::string text = "queued" + std::to_string(i);
        Client().SendUserMessage(text, kBob);
    }
    const int kept = Client().UserMessagesListCount();
    // 13 messages are sent in total and 10 are kept, so 3 are dropped, each with one SessionError.
    // The kept ones are "stalled" and "queued0" to "queued8", which puts "queued8" at index 9;
    // "queued9" to "queued11" are lost.
    const int dropped = 1 + sends - kept;
    EXPECT_EQ(kept, 10) << "the one being sent and nine waiting";
    EXPECT_EQ(delegate.Count("SessionError"), dropped);
    EXPECT_EQ(Read(kept - 1).text, "queued8");
    // Once the stall is over the waiting messages go out, and the last one that fitted still
    // arrives.
    EXPECT_TRUE(Delivered("queued8"));
}

TEST_F(ClientMessages, ReadMarksAreKeptInTheHistoryFile)
{
    UserMessagesList& history = Client().GetMessageHistory();
    for (int i = 0; i < 3; ++i)
    {
        // The message is handed over to the history by pointer and the test does not delete it.
        auto* message = new UserMessageData();
        message->text = "received-" + std::to_string(i);
        message->senderId = kBob;
        history.AddReceived(message);
    }
    EXPECT_EQ(Client().UserMessagesListUnreadCount(), 3);
    UserMessageData out;
    EXPECT_FALSE(Client().UserMessagesListRead(-1, out));
    EXPECT_FALSE(Client().UserMessagesListRead(3, out));
    // Index 3 is one past the end and must change nothing. Only the call for index 1 counts, so
    // the unread number goes from 3 to 2.
    Client().UserMessagesListWasRead(3);
    Client().UserMessagesListWasRead(1);
    EXPECT_EQ(Client().UserMessagesListUnreadCount(), 2);
    EXPECT_TRUE(Read(1).read);
    // A second list read from the same documents shows that the marks reached the file without an
    // explicit save.
    UserMessagesList fromFile;
    ASSERT_TRUE(fromFile.Load(*Manager().GetDocuments()));
    ASSERT_EQ(fromFile.size(), 3u);
    EXPECT_EQ(fromFile.GetUnread(), 2);

    Client().UserMessagesListAllWereRead();
    EXPECT_EQ(Client().UserMessagesListUnreadCount(), 0);
    // Loading into the filled list has to replace its entries. If it added to them, the two unread
    // ones from the first load would still be counted.
    ASSERT_TRUE(fromFile.Load(*Manager().GetDocuments()));
    EXPECT_EQ(fromFile.GetUnread(), 0);

    delegate.calls.clear();
    Client().UserMessagesListClear();
    EXPECT_EQ(Client().UserMessagesListCount(), 0);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"MessagesUpdated"});
    // The result of the load is left unchecked, since for a cleared history only the empty list
    // matters.
    fromFile.Load(*Manager().GetDocuments());
    EXPECT_TRUE(fromFile.empty());
}
}
