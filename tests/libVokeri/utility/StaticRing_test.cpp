/*
 * Checks the ring template with large records and with limits at the edge. Its first argument is
 * the number of slots, its second the most that may wait unread. The smaller of the two decides
 * when a put is refused.
 */
#include "ServiceMessageData.h"
#include "StaticRing.h"

#include <gtest/gtest.h>
#include <string>

// The facade's ring of whole server notices: 50 records, at most 49 unread.
TEST(StaticRing, RecordRingKeepsFortyNineNoticesAndReportsTheFiftieth)
{
    // The limit of 49 refuses the fiftieth notice although a slot is still unused.
    Vokeri::StaticRing<Vokeri::ServiceMessageData> notices(50, 49);
    Vokeri::ServiceMessageData notice;
    for (int i = 0; i < 49; ++i)
    {
        notice.mainText = "notice " + std::to_string(i);
        // A string deep inside the record shows that the whole notice is carried, not just its
        // first fields.
        notice.buttons[3].url = "https://example.invalid/" + std::to_string(i);
        ASSERT_TRUE(notices.PutOrReport(notice));
    }
    testing::internal::CaptureStdout();
    notice.mainText = "one too many";
    EXPECT_FALSE(notices.PutOrReport(notice));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue full !  Size 50 write at 49\n");

    Vokeri::ServiceMessageData out;
    for (int i = 0; i < 49; ++i)
    {
        ASSERT_TRUE(notices.Get(out));
        EXPECT_EQ(out.mainText, "notice " + std::to_string(i));
        EXPECT_EQ(out.buttons[3].url, "https://example.invalid/" + std::to_string(i));
    }
    EXPECT_FALSE(notices.Get(out));
    EXPECT_EQ(out.mainText, "notice 48"); // untouched by the failed Get
}

TEST(StaticRing, CapacityNeverExceedsTheSlotsAndAnEmptyRingRefusesEverything)
{
    Vokeri::StaticRing<int> clipped(3, 10);
    // A limit of 10 is cut to the 3 slots, since more unread values would overwrite each other.
    EXPECT_EQ(clipped.Capacity(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(clipped.Put(i));
    EXPECT_FALSE(clipped.Put(3));

    // With no slots there is nothing to index, so Put and Get must both fail before touching
    // storage.
    Vokeri::StaticRing<int> none(0, 0);
    int out = 5;
    EXPECT_FALSE(none.Put(1));
    EXPECT_FALSE(none.Get(out));
    EXPECT_EQ(out, 5);
}
