/*
 * Tests reference counting and the defaults of the base object. An object starts uncounted, and
 * Acquire and Release then change nothing; Dynamic starts the count at one, and the Release that
 * brings it to zero calls ObjectDelete. Two small subclasses make deletion visible, one by
 * counting calls and one by setting a flag in its destructor.
 */
#include "kivObject.h"

#include <gtest/gtest.h>

namespace
{
// Counts its deletions instead of freeing itself, so a test can see ObjectDelete run.
class CountedDeletes : public kivObject
{
public:
    int deletes = 0;
    void ObjectDelete() override { ++deletes; }
};

class NoticesDestruction : public kivObject
{
public:
    // The flag belongs to the test and must outlive the object, since the destructor writes to it.
    explicit NoticesDestruction(bool& destroyed) : destroyed(destroyed) {}
    ~NoticesDestruction() override { destroyed = true; }

private:
    bool& destroyed;
};
}

TEST(kivObject, UncountedObjectIgnoresAcquireAndRelease)
{
    CountedDeletes object;
    EXPECT_EQ(object.Acquire(), kivObject::kNotCounted);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(object.Release(), kivObject::kNotCounted);
    EXPECT_EQ(object.deletes, 0);
}

TEST(kivObject, LastReleaseDeletesOnceAndFurtherReleasesGoNegative)
{
    CountedDeletes object;
    EXPECT_EQ(object.Dynamic(), &object);
    EXPECT_EQ(object.Acquire(), 2);
    EXPECT_EQ(object.Dynamic(), &object); // a live count is not reset
    EXPECT_EQ(object.Release(), 1);
    EXPECT_EQ(object.deletes, 0);
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(object.deletes, 1);
    EXPECT_EQ(object.Release(), -1); // an object waiting elsewhere is not deleted again
    EXPECT_EQ(object.deletes, 1);
}

TEST(kivObject, DefaultObjectDeleteDestroysTheObject)
{
    bool destroyed = false;
    // Must come from new, because the default ObjectDelete destroys the object on the last
    // Release.
    kivObject* object = (new NoticesDestruction(destroyed))->Dynamic();
    EXPECT_EQ(object->Release(), 0);
    EXPECT_TRUE(destroyed);
}

TEST(kivObject, CopyStartsUncounted)
{
    CountedDeletes original;
    original.Dynamic();
    CountedDeletes copy(original);
    EXPECT_EQ(copy.Acquire(), kivObject::kNotCounted);
    // Assignment copies no count either: the target stays uncounted, and the source keeps its 1,
    // so Acquire gives 2.
    copy = original;
    EXPECT_EQ(copy.Release(), kivObject::kNotCounted);
    EXPECT_EQ(original.Acquire(), 2);
}

TEST(kivObject, NameAndFactoryDefaults)
{
    kivObject object;
    EXPECT_EQ(object.GetName(), 0x62616F62UL);
    // The first character goes into the highest byte: 'A' is 0x41, 'p' 0x70 and 'l' 0x6C.
    EXPECT_EQ(kivCode("Appl"), 0x4170706CUL);
    EXPECT_EQ(object.NewObject(kivCode("Appl"), kivCode("Rsrc"), 0), nullptr);
}
