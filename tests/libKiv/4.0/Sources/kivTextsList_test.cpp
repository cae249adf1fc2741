/*
 * Exercises the list of texts, which hands out pointers to its own entries and answers null for an
 * index outside it, and the plain object list, which leaves its objects alone when destroyed.
 */
#include "kivTextsList.h"

#include <gtest/gtest.h>

TEST(kivTextsList, AddGetAndFindIgnoringCase)
{
    kivTextsList list;
    EXPECT_EQ(list.Get(0), nullptr);
    list.Add("a");
    list.Add(kivText("B"));
    list.AddLong(-5);
    ASSERT_NE(list.Get(2), nullptr);
    EXPECT_STREQ(list.Get(2)->c_text(), "-5");
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Find(kivText("b")), 1);
    EXPECT_EQ(list.Find(kivText("c")), -1);
    list.CleanAll();
    EXPECT_EQ(list.size(), 0u);
}

TEST(kivTextsList, CopyMakesIndependentTexts)
{
    kivTextsList original;
    original.Add("one");
    original.Add("two");
    kivTextsList copy;
    copy.Add("old");
    // Copying replaces the old content, so "old" is gone. The self-copy after it must keep both
    // texts, which clearing the target first would lose.
    copy.Copy(original);
    copy.Copy(copy);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy.Get(0), original.Get(0));
    copy.Get(0)->Set("changed");
    EXPECT_STREQ(original.Get(0)->c_text(), "one");
    EXPECT_STREQ(copy.Get(1)->c_text(), "two");
    copy.Copy(static_cast<const kivTextsList*>(nullptr));
    EXPECT_EQ(copy.size(), 2u);
}

TEST(kivObjectsList, OwnsNothing)
{
    // Declared outside the block so that it outlives the list.
    kivObject held;
    {
        kivObjectsList list;
        list.push_back(&held);
        list.push_front(&held);
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_EQ(held.Acquire(), kivObject::kNotCounted); // still alive
}
