/*
 * Queues object pointers between two threads; a pointer still queued is freed only by
 * DeleteInQueue.
 */
#include "ObjectsStaticQueue.h"

namespace Vokeri
{
// The test keeps a slot count of 0 from wrapping around.
ObjectsStaticQueue::ObjectsStaticQueue(size_t slotCount) : ring(slotCount, slotCount > 0 ? slotCount - 1 : 0)
{
}

bool ObjectsStaticQueue::Put(BaseObject* object)
{
    return ring.PutOrReport(object);
}

bool ObjectsStaticQueue::Take(BaseObject*& object)
{
    return ring.Get(object);
}

void ObjectsStaticQueue::DeleteInQueue()
{
    BaseObject* object = nullptr;
    while (ring.Get(object))
        delete object;
}
}
