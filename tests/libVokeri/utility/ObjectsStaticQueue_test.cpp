/*
 * Checks a queue of object pointers whose ownership moves with them. A successful Put gives the
 * object to the queue, a refused one leaves it with the caller, and Take hands it to whoever took
 * it. DeleteInQueue frees what is still waiting. The count of live objects shows at each stage
 * whether any was leaked or freed too early.
 */
#include "ObjectsStaticQueue.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Counts live instances, so a test sees exactly which objects were freed.
struct Tracked : Vokeri::BaseObject
{
    // The counter is shared by pointer and must outlive every object that counts in it.
    explicit Tracked(int* live) : live(live) { ++*live; }
    ~Tracked() override { --*live; }
    int* live;
    std::string payload = std::string(100, 'x'); // leaks show under the address sanitizer
};
}

TEST(ObjectsStaticQueue, HoldsOneLessThanItsSlotsAndHandsTheRefusedObjectBack)
{
    int live = 0;
    Vokeri::ObjectsStaticQueue queue; // 10 slots
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(queue.Put(new Tracked(&live)));

    Tracked* tenth = new Tracked(&live);
    // The queue prints a line when it refuses an object, and the test compares that text exactly.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(queue.Put(tenth));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue full !  Size 10 write at 9\n");
    EXPECT_EQ(live, 10); // refused, not freed: still the caller's
    delete tenth;

    queue.DeleteInQueue();
    EXPECT_EQ(live, 0);
}

TEST(ObjectsStaticQueue, TakesInOrderAcrossManyWraps)
{
    int live = 0;
    // Four slots hold three objects, so each round fills the queue and begins one slot further on:
    // 150 puts pass over 4 slots.
    Vokeri::ObjectsStaticQueue queue(4);
    for (int round = 0; round < 50; ++round)
    {
        Tracked* sent[3];
        for (Tracked*& object : sent)
        {
            object = new Tracked(&live);
            ASSERT_TRUE(queue.Put(object));
        }
        for (Tracked* expected : sent)
        {
            Vokeri::BaseObject* taken = nullptr;
            ASSERT_TRUE(queue.Take(taken));
            ASSERT_EQ(taken, expected);
            // A taken object belongs to the taker, so the queue will not free it.
            delete taken;
        }
        Vokeri::BaseObject* none = nullptr;
        EXPECT_FALSE(queue.Take(none));
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(live, 0);
}

TEST(ObjectsStaticQueue, DeleteInQueueDestroysThroughTheVirtualDestructorAndEmpties)
{
    int live = 0;
    Vokeri::ObjectsStaticQueue queue(100);
    for (int i = 0; i < 99; ++i)
        ASSERT_TRUE(queue.Put(new Tracked(&live)));
    queue.DeleteInQueue();
    // The queue holds base pointers, so the count reaches 0 only if the derived destructors ran.
    EXPECT_EQ(live, 0);
    Vokeri::BaseObject* none = nullptr;
    EXPECT_FALSE(queue.Take(none));
    // Room for 99 again once emptied.
    for (int i = 0; i < 99; ++i)
        ASSERT_TRUE(queue.Put(new Tracked(&live)));
    queue.DeleteInQueue();
    EXPECT_EQ(live, 0);
}
