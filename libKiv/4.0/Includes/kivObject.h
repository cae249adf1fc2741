#pragma once
#include <cstdint>

// A four-character code as the framework stores it: the first character in the most
// significant byte, so kivCode("Appl") == 0x4170706C.
constexpr unsigned long kivCode(const char (&c)[5])
{
    return (static_cast<unsigned long>(static_cast<unsigned char>(c[0])) << 24) |
           (static_cast<unsigned long>(static_cast<unsigned char>(c[1])) << 16) |
           (static_cast<unsigned long>(static_cast<unsigned char>(c[2])) << 8) |
           static_cast<unsigned long>(static_cast<unsigned char>(c[3]));
}

// Root of every framework class. An object is born not counted (its owner deletes it);
// Dynamic() switches on an intrusive reference count, and the Release that brings it to
// 0 ends the object through ObjectDelete(). The count is plain data: one thread at a time.
class kivObject
{
public:
    // The count of an object that is not counted: Acquire and Release leave it alone.
    static constexpr int32_t kNotCounted = -1000000;

    kivObject();
    // A copy is a new object: it starts not counted, whatever the original's count.
    kivObject(const kivObject&);
    kivObject& operator=(const kivObject&);
    virtual ~kivObject();

    virtual unsigned long GetName() const;
    virtual kivObject* Dynamic();
    virtual int32_t Acquire();
    virtual int32_t Release();
    virtual void ObjectDelete();
    virtual void OnTrash();
    virtual kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param);

    kivObject* NewObject(unsigned long family, unsigned long kind, unsigned long param);

private:
    int32_t count;
};
