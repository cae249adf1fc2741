/*
 * Gives objects an optional reference count: a new object is uncounted and ignores Acquire and
 * Release, Dynamic starts the count at 1, and the Release that reaches 0 deletes the object.
 */
#include "kivObject.h"

kivObject::kivObject() : count(kNotCounted)
{
}

// References to the source are not references to the copy, so the copy starts uncounted.
kivObject::kivObject(const kivObject&) : count(kNotCounted)
{
}

kivObject& kivObject::operator=(const kivObject&)
{
    return *this;
}

kivObject::~kivObject() = default;

unsigned long kivObject::GetName() const
{
    return kivCode("baob");
}

kivObject* kivObject::Dynamic()
{
    if (count == kNotCounted)
        count = 1;
    return this;
}

int32_t kivObject::Acquire()
{
    if (count != kNotCounted)
        ++count;
    return count;
}

int32_t kivObject::Release()
{
    if (count == kNotCounted)
        return count;
    --count;
    if (count != 0)
        return count;
    ObjectDelete();
    // The object may be gone by now, so count must not be read here.
    return 0;
}

void kivObject::ObjectDelete()
{
    delete this;
}

void kivObject::OnTrash()
{
}

kivObject* kivObject::OnNewObject(unsigned long, unsigned long, unsigned long)
{
    return nullptr;
}

kivObject* kivObject::NewObject(unsigned long family, unsigned long kind, unsigned long param)
{
    return OnNewObject(family, kind, param);
}
