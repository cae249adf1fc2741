#pragma once
#include "BaseObject.h"
#include "StaticRing.h"

namespace Vokeri
{
// A ring of object pointers from one producer thread to one consumer thread: user
// messages in both directions, and objects handed back so that the thread that owns
// them frees them. It holds at most one object less than its slot count. The producer
// does not touch an object after a successful Put.
class ObjectsStaticQueue
{
public:
    static constexpr size_t kDefaultSlotCount = 10;

    explicit ObjectsStaticQueue(size_t slotCount = kDefaultSlotCount);
    ObjectsStaticQueue(const ObjectsStaticQueue&) = delete;
    ObjectsStaticQueue& operator=(const ObjectsStaticQueue&) = delete;

    // Producer thread. When the ring is full, prints "Queue full !  Size %lu write at
    // %lu" and returns false: the object stays the caller's, to free or keep.
    bool Put(BaseObject* object);

    // Consumer thread. Takes the oldest object; false when there is none.
    bool Take(BaseObject*& object);

    // Consumer thread. Takes and deletes every queued object.
    void DeleteInQueue();

    size_t SlotCount() const { return ring.SlotCount(); }

private:
    StaticRing<BaseObject*> ring;
};
}
