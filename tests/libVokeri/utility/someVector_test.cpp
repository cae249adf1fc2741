/*
 * Checks that someVector owns the pointers it holds: EraseAll and the destructor delete them, null
 * entries do no harm, and the list can be filled again after erasing. Each element counts itself
 * in and out of a shared counter, so 0 means nothing leaked.
 */
#include "someVector.h"

#include <gtest/gtest.h>

namespace
{
struct Counted
{
    explicit Counted(int* live) : live(live) { ++*live; }
    ~Counted() { --*live; }
    int* live;
};

// A list like the engine's caches: it overrides EraseAll and calls the base.
struct Derived : someVector<Counted*>
{
    void EraseAll() override
    {
        ++erased;
        someVector<Counted*>::EraseAll();
    }
    int erased = 0;
};
}

TEST(someVector, EraseAllDeletesEveryElementSkipsNullsAndEmpties)
{
    int live = 0;
    someVector<Counted*> list;
    list.push_back(new Counted(&live));
    list.push_back(nullptr);
    list.push_back(new Counted(&live));
    list.EraseAll();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(list.empty());
    list.push_back(new Counted(&live)); // usable again
    EXPECT_EQ(list.size(), 1u);
    list.EraseAll();
    EXPECT_EQ(live, 0);
}

TEST(someVector, DestructorDeletesWhatIsLeft)
{
    int live = 0;
    {
        Derived list;
        list.push_back(new Counted(&live));
        list.push_back(new Counted(&live));
        someVector<Counted*>& base = list;
        // Called through the base to prove that the override runs and still deletes both elements.
        base.EraseAll(); // virtual
        EXPECT_EQ(list.erased, 1);
        list.push_back(new Counted(&live));
        list.push_back(nullptr);
    }
    EXPECT_EQ(live, 0);
}
