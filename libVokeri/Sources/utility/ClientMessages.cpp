/*
 * Passes small coded messages between threads through a ring, with a lock on the writing side
 * where several threads produce.
 */
#include "ClientMessages.h"

namespace Vokeri
{
ClientMessages::ClientMessages() : ring(kSlotCount, kSlotCount)
{
}

void ClientMessages::Put(int code, int value)
{
    tMessage message;
    message.code = code;
    message.value = value;
    ring.Put(message);
}

void ClientMessages::Put(const tMessage& message)
{
    ring.Put(message);
}

bool ClientMessages::Get(tMessage& out)
{
    return ring.Get(out);
}

bool ClientMessages::Get(int& code, int& value)
{
    // Read into a local first, so code and value stay untouched when the ring is empty.
    tMessage message;
    if (!ring.Get(message))
        return false;
    code = message.code;
    value = message.value;
    return true;
}

void SharedWriterMessages::Put(int code, int value)
{
    std::lock_guard<std::mutex> turn(putGuard);
    // Put is not virtual: a call through a ClientMessages reference would skip the guard.
    ClientMessages::Put(code, value);
}

void SharedWriterMessages::Put(const tMessage& message)
{
    std::lock_guard<std::mutex> turn(putGuard);
    ClientMessages::Put(message);
}
}
