/*
 * Builds lists of user messages and checks how they are saved to a history file, read back,
 * counted and kept short. The file starts with a version line, followed by one line per message
 * with tab-separated fields. Load and Parse fill a list from that layout, and a load that finds no
 * usable history leaves the list empty. The tests that use files work in a temporary folder
 * through Documents; the others need only the list.
 */
#include "UserMessagesList.h"

#include "Documents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using Vokeri::Documents;
using Vokeri::Text;
using Vokeri::UserMessageData;
using Vokeri::UserMessagesList;

namespace
{
// Makes the message with new, and the tests pass the raw pointer to a list without deleting it
// themselves. The group stays at its default of -1, as the saved lines show.
UserMessageData* Message(int sender, int recipient, int time, const char* text, bool read = false)
{
    UserMessageData* message = new UserMessageData;
    message->senderId = sender;
    message->userId = recipient;
    message->time = time;
    message->text = text;
    message->read = read;
    return message;
}

class UserMessagesListTest : public ::testing::Test
{
protected:
    void SetUp() override { documents.Init(); }
    std::string HistoryFile() const { return documents.BasePath() + "UserMessagesHistory.txt"; }

    // Declared before documents, so the folder exists when documents is built and goes away after
    // it.
    TempFolder temp{true};
    Documents documents;
};
}

TEST_F(UserMessagesListTest, SavesTheHistoryLayoutExactly)
{
    UserMessagesList list;
    list.push_back(Message(7, 9, 1000, "hi"));
    UserMessageData* toGroup = Message(9, 0, 1001, "all of you", true);
    toGroup->groupId = 103;
    list.push_back(toGroup);
    ASSERT_TRUE(list.Save(documents));
    // The fields are sender, recipient, group, read flag, time and text. A message to a group has
    // recipient 0 and the group's id.
    EXPECT_EQ(TempFolder::ReadFile(HistoryFile()), "version1\r\n"
                                                   "7\t9\t-1\t0\t1000\thi\r\n"
                                                   "9\t0\t103\t1\t1001\tall of you\r\n");
}

TEST_F(UserMessagesListTest, RoundTripKeepsFieldsAndDropsLineBreaksFromTheFileOnly)
{
    UserMessagesList list;
    // A tab would start a new field in the file and a line break a new message, so the file gets
    // "abcd".
    list.push_back(Message(7, 9, 1000, "a\tb\nc\rd"));
    UserMessageData* invitation = Message(-3, 9, 2000, "", true);
    invitation->kind = UserMessageData::Invitation;
    invitation->timeText = "2 min";
    list.push_back(invitation);
    ASSERT_TRUE(list.Save(documents));
    // Saving strips a copy; the message in memory keeps its text.
    EXPECT_EQ(list[0]->text, "a\tb\nc\rd");

    UserMessagesList loaded;
    ASSERT_TRUE(loaded.Load(documents));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->senderId, 7);
    EXPECT_EQ(loaded[0]->userId, 9);
    EXPECT_EQ(loaded[0]->groupId, -1);
    EXPECT_EQ(loaded[0]->time, 1000);
    EXPECT_FALSE(loaded[0]->read);
    EXPECT_EQ(loaded[0]->text, "abcd");
    // The kind and the time text are not stored.
    EXPECT_EQ(loaded[1]->senderId, -3);
    EXPECT_EQ(loaded[1]->kind, UserMessageData::Message);
    EXPECT_EQ(loaded[1]->timeText, "");
    EXPECT_EQ(loaded[1]->text, "");
    EXPECT_TRUE(loaded[1]->read);
}

// The old message put in before each load never survives: a file with another version, or an empty
// one, clears the list too. An empty line after the version line counts as a message, which makes
// two in the second case.
TEST_F(UserMessagesListTest, LoadReplacesTheListOnlyWithAHistoryOfItsVersion)
{
    const struct
    {
        const char* name;
        std::string file;
        size_t messages;
    } cases[] = {
        {"capitals accepted", "VERSION1\r\n1\t2\t-1\t0\t5\tx\r\n", 1},
        {"empty line is a message", "version1\r\n\r\n1\t2\t-1\t0\t5\tx", 2},
        {"version line only", "version1\r\n", 0},
        {"other version", "version2\r\n1\t2\t-1\t0\t5\tx\r\n", 0},
        {"empty file", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder::WriteFile(HistoryFile(), c.file);
        UserMessagesList list;
        list.push_back(Message(1, 1, 1, "old"));
        list.Load(documents);
        EXPECT_EQ(list.size(), c.messages);
    }
}

TEST_F(UserMessagesListTest, MissingFileGivesAnEmptyList)
{
    UserMessagesList list;
    list.push_back(Message(1, 1, 1, "old"));
    // A missing file is reported as a failure, but the list is emptied all the same.
    EXPECT_FALSE(list.Load(documents));
    EXPECT_TRUE(list.empty());
}

TEST(UserMessagesListParse, LoadedFieldsFromTabSeparatedItems)
{
    UserMessagesList list;
    // The line break after "x" starts no further message, so there are two.
    ASSERT_TRUE(list.Parse(Text("version1\r\n12\t0\t7\t5\t99\thello world\r\nx\r\n")));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->senderId, 12);
    EXPECT_EQ(list[0]->userId, 0);
    EXPECT_EQ(list[0]->groupId, 7);
    // The flag in the file is 5: a number other than 1 also counts as read.
    EXPECT_TRUE(list[0]->read);
    EXPECT_EQ(list[0]->time, 99);
    EXPECT_EQ(list[0]->text, "hello world");
    // A line without numbers reads as the defaults.
    EXPECT_EQ(list[1]->senderId, 0);
    // The group reads as 0 here, not as the -1 of a newly made message.
    EXPECT_EQ(list[1]->groupId, 0);
    EXPECT_EQ(list[1]->text, "");
}

TEST(UserMessagesListCount, GetUnreadCountsOnlyUnreadMessages)
{
    UserMessagesList list;
    EXPECT_EQ(list.GetUnread(), 0);
    list.push_back(Message(1, 2, 3, "a", true));
    list.push_back(Message(1, 2, 3, "b"));
    list.push_back(Message(1, 2, 3, "c"));
    EXPECT_EQ(list.GetUnread(), 2);
    // Changed directly in the message, without telling the list, and the next count must still see
    // it.
    list[1]->read = true;
    EXPECT_EQ(list.GetUnread(), 1);
}

// With 150 messages before, the new one makes 151, so the 50 oldest, with times 0 to 49, are
// dropped and time 50 comes first. With 100 before, the result is exactly 101 and nothing goes.
TEST(UserMessagesListCount, ReceivedMessagesKeepTheNewestHundredAndOne)
{
    const struct
    {
        int before;
        size_t after;
        int oldestTime;
    } cases[] = {
        {0, 1, 1000},
        {100, 101, 0},
        {101, 101, 1},
        {150, 101, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        UserMessagesList list;
        // The time is the index, so the first message's time tells how many were dropped. Plain
        // push_back does not trim, which lets the list start above the limit.
        for (int i = 0; i < c.before; ++i)
            list.push_back(Message(1, 2, i, "old"));
        // The new message goes to the end and the trimming is done at the front.
        list.AddReceived(Message(3, 2, 1000, "new"));
        ASSERT_EQ(list.size(), c.after);
        EXPECT_EQ(list.front()->time, c.oldestTime);
        EXPECT_EQ(list.back()->text, "new");
    }
}
