/*
 * Keeps kivText objects as kivObject pointers in a sequence and owns them: the Add methods store
 * newly allocated texts, and CleanAll deletes them.
 */
#include "kivTextsList.h"

kivTextsList::~kivTextsList()
{
    CleanAll();
}

void kivTextsList::Add(const char* s)
{
    push_back(new kivText(s));
}

void kivTextsList::Add(const kivText& t)
{
    push_back(new kivText(t));
}

void kivTextsList::AddLong(long value)
{
    auto* text = new kivText;
    text->Set(value);
    push_back(text);
}

kivText* kivTextsList::Get(int i) const
{
    if (i < 0)
        return nullptr;
    // i counts down to 0 along the list, so access is linear, and an index past the end returns
    // null.
    for (kivObject* object : *this)
        if (i-- == 0)
            return static_cast<kivText*>(object);
    return nullptr;
}

int kivTextsList::Find(const kivText& t) const
{
    int index = 0;
    for (kivObject* object : *this)
    {
        if (static_cast<kivText*>(object)->Similar(t))
            return index;
        ++index;
    }
    return -1;
}

void kivTextsList::CleanAll()
{
    for (kivObject* object : *this)
        delete object;
    clear();
}

void kivTextsList::Copy(const kivTextsList& other)
{
    // Without this test CleanAll would delete the source's texts before they were copied.
    if (&other == this)
        return;
    CleanAll();
    for (kivObject* object : other)
        Add(*static_cast<kivText*>(object));
}

void kivTextsList::Copy(const kivTextsList* other)
{
    if (other)
        Copy(*other);
}
