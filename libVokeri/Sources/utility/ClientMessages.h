#pragma once
#include <mutex>

#include "StaticRing.h"

namespace Vokeri
{
// A ring of small coded messages from one producer thread to one consumer thread: the
// command queue, the response queue, the to-audio queue and the push connection's own
// ring. It holds 200 messages; when it is full a new message is dropped without a word
// and the unread ones are kept. The codes are in MessageCodes.h.
class ClientMessages
{
public:
    struct tMessage
    {
        int32_t code = 0;
        int32_t value = 0;
        int32_t extra = 0;
    };

    static constexpr size_t kSlotCount = 200;

    ClientMessages();
    virtual ~ClientMessages() = default;

    // Producer thread. Writes code and value; extra is 0.
    void Put(int code, int value);
    void Put(const tMessage& message);

    // Consumer thread. False, and the outputs untouched, when the ring is empty.
    bool Get(tMessage& out);
    bool Get(int& code, int& value);

private:
    StaticRing<tMessage> ring;
};

// A ring with more than one producer thread: the ring has one writer side, so the
// producers take turns through a put guard; the reader stays lock-free.
class SharedWriterMessages : public ClientMessages
{
public:
    // Any producer thread.
    void Put(int code, int value);
    void Put(const tMessage& message);

private:
    std::mutex putGuard; // taken by every producer thread for one put; never by the reader
};

// Facade to engine thread; owned by the engine registry. Written on the UI thread and
// by a channel search, which tunes from the thread that waited for its reply.
class RequestMessages : public SharedWriterMessages
{
};

// Engine thread, every thread that makes a web request, and a channel search, to the
// facade's Update on the UI thread.
class ResponseMessages : public SharedWriterMessages
{
};

// Engine thread to the audio callback, which drains it at the start of every block.
class ToAudioMessages : public ClientMessages
{
};

// Socket and frame events to the engine step; owned by the push connection.
class PushServerConnectionMessages : public ClientMessages
{
};
}
