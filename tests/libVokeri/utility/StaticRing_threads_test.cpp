#include "ClientMessages.h"
#include "ObjectsStaticQueue.h"
#include "StaticRing.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

// The reader never stops early on a mismatch: it counts it and keeps draining, so the
// writer always finishes and the test ends.

namespace
{
using Message = Vokeri::ClientMessages::tMessage;

// Each message carries its sequence number three ways, so a torn slot shows too.
Message Numbered(int n)
{
    return Message{n, ~n, n * 7};
}

bool IsNumbered(const Message& m, int n)
{
    return m.code == n && m.value == ~n && m.extra == n * 7;
}
}

TEST(StaticRingThreads, OneWriterOneReaderLoseAndReorderNothing)
{
    constexpr int kCount = 2000000;
    Vokeri::StaticRing<Message> ring(200, 200);

    std::thread writer([&] {
        for (int n = 0; n < kCount; ++n)
            while (!ring.Put(Numbered(n)))
            {
                // full: the refused put stored nothing; try again
            }
    });

    int taken = 0, wrong = 0;
    Message m;
    while (taken < kCount)
    {
        if (!ring.Get(m))
            continue;
        wrong += IsNumbered(m, taken) ? 0 : 1;
        ++taken;
    }
    writer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(ring.Get(m));
}

TEST(StaticRingThreads, FullCodedRingDropsNewMessagesButKeepsOrder)
{
    constexpr int kCount = 1000000;
    Vokeri::ClientMessages ring;
    std::atomic<bool> done{false};

    std::thread writer([&] {
        for (int n = 0; n < kCount; ++n)
            ring.Put(1, n);
        done.store(true, std::memory_order_release);
    });

    int last = -1, received = 0, wrong = 0;
    auto drain = [&] {
        int code = 0, value = 0;
        while (ring.Get(code, value))
        {
            // Dropped messages leave gaps, never reorderings or repeats.
            wrong += (code == 1 && value > last && value < kCount) ? 0 : 1;
            last = value;
            ++received;
        }
    };
    while (!done.load(std::memory_order_acquire))
        drain();
    drain();
    writer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(received, 200); // the first 200 always fit
    EXPECT_LE(received, kCount);
}

namespace
{
struct Letter : Vokeri::BaseObject
{
    explicit Letter(int n) : number(n), text("letter " + std::to_string(n)) {}
    int number;
    std::string text; // written by the writer before the put, read by the reader
};
}

TEST(StaticRingThreads, PointerRingHandsObjectsOverWhole)
{
    constexpr int kCount = 200000;
    Vokeri::ObjectsStaticQueue queue(10);
    std::atomic<int> freed{0};
    std::atomic<int> refused{0};

    std::thread writer([&] {
        for (int n = 0; n < kCount; ++n)
        {
            // At most 9 unread: the ring always has room, so no "Queue full" line.
            while (n - freed.load(std::memory_order_acquire) >= 9)
                std::this_thread::yield();
            Letter* letter = new Letter(n);
            while (!queue.Put(letter))
                refused.fetch_add(1);
        }
    });

    int wrong = 0;
    while (freed.load(std::memory_order_relaxed) < kCount)
    {
        Vokeri::BaseObject* object = nullptr;
        if (!queue.Take(object))
            continue;
        const int n = freed.load(std::memory_order_relaxed);
        const Letter* letter = static_cast<const Letter*>(object);
        wrong += (letter->number == n && letter->text == "letter " + std::to_string(n)) ? 0 : 1;
        delete object;
        freed.store(n + 1, std::memory_order_release);
    }
    writer.join();
    queue.DeleteInQueue();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(wrong, 0);
}
