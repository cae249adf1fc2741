/*
 * Checks the ring that passes small messages of code, value and extra from Put to Get. It holds
 * 200 unread messages, drops a new one when full, and returns them in the order they were put. Get
 * returns false on an empty ring and leaves its outputs as they were.
 */
#include "ClientMessages.h"
#include "MessageCodes.h"

#include <gtest/gtest.h>

using Vokeri::ClientMessages;

TEST(ClientMessages, KeepsTwoHundredInOrderAndDropsTheNext)
{
    ClientMessages ring;
    for (int i = 0; i < 200; ++i)
        ring.Put(i, 1000 + i);
    ring.Put(999, 999); // full: dropped

    for (int i = 0; i < 200; ++i)
    {
        int code = -1, value = -1;
        ASSERT_TRUE(ring.Get(code, value));
        EXPECT_EQ(code, i);
        EXPECT_EQ(value, 1000 + i);
    }
    int code = 7, value = 8;
    // The ring is empty after exactly 200 reads, so the message put while it was full was not
    // kept.
    EXPECT_FALSE(ring.Get(code, value));
}

TEST(ClientMessages, EmptyGetLeavesOutputsUntouched)
{
    ClientMessages ring;
    int code = 7, value = 8;
    EXPECT_FALSE(ring.Get(code, value));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(value, 8);

    ClientMessages::tMessage message{1, 2, 3};
    EXPECT_FALSE(ring.Get(message));
    EXPECT_EQ(message.code, 1);
    EXPECT_EQ(message.value, 2);
    EXPECT_EQ(message.extra, 3);
}

TEST(ClientMessages, DeliversInOrderAfterTheCountersWrapManyTimes)
{
    Vokeri::ResponseMessages ring;
    int nextPut = 0, nextGet = 0;
    auto put = [&](int count) {
        for (int i = 0; i < count; ++i)
            ring.Put(Vokeri::Response::ChannelChanged, nextPut++);
    };
    // Between 60 and 180 messages wait at any time; the counters pass the slot count
    // about 60 times.
    put(60);
    for (int round = 0; round < 100; ++round)
    {
        put(120);
        // Reading as many as were put leaves the first 60 messages as a constant backlog, so the
        // ring is neither empty nor full when its counters wrap.
        for (int i = 0; i < 120; ++i)
        {
            int code = 0, value = 0;
            ASSERT_TRUE(ring.Get(code, value));
            ASSERT_EQ(code, Vokeri::Response::ChannelChanged);
            ASSERT_EQ(value, nextGet++);
        }
    }
}

TEST(ClientMessages, WholeMessagesKeepExtraAndCodeValuePutsCarryNoStaleExtra)
{
    ClientMessages ring;
    ring.Put(ClientMessages::tMessage{14, 5, 42});
    ClientMessages::tMessage out;
    ASSERT_TRUE(ring.Get(out));
    EXPECT_EQ(out.code, 14);
    EXPECT_EQ(out.value, 5);
    EXPECT_EQ(out.extra, 42);

    // Fill the ring round to the slot that held extra 42.
    for (int i = 0; i < 200; ++i)
    {
        ring.Put(1, i);
        // Each message is read at once; otherwise the ring would fill up and drop later puts.
        ASSERT_TRUE(ring.Get(out));
    }
    // The last of the 200 puts reuses the first slot, where an extra left unwritten would still
    // read 42.
    EXPECT_EQ(out.extra, 0);
}
