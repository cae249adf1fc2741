#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Vokeri
{
// A fixed ring between exactly one producer thread and one consumer thread, without
// locks. Entry n lives in slot n modulo the slot count; the counters only grow and are
// 64 bits wide, so they never wrap in practice. The ring holds at most `capacity`
// entries (at most the slot count). Putting and taking allocate nothing and never
// block, so the audio callback may use either side.
template <typename T>
class StaticRing
{
public:
    StaticRing(size_t slotCount, size_t capacity)
        : slots(slotCount), capacity(capacity < slotCount ? capacity : slotCount)
    {
    }
    StaticRing(const StaticRing&) = delete;
    StaticRing& operator=(const StaticRing&) = delete;

    // Producer thread. False, and nothing stored, when the ring is full.
    bool Put(const T& entry)
    {
        const uint64_t w = write.load(std::memory_order_relaxed);
        // A stale read counter only makes the ring look fuller than it is.
        if (w - read.load(std::memory_order_acquire) >= capacity)
            return false;
        slots[w % slots.size()] = entry;
        write.store(w + 1, std::memory_order_release);
        return true;
    }

    // Producer thread. Like Put, but a refusal prints the ring's "Queue full" line.
    bool PutOrReport(const T& entry)
    {
        if (Put(entry))
            return true;
        std::printf("Queue full !  Size %lu write at %lu\n", static_cast<unsigned long>(slots.size()),
                    static_cast<unsigned long>(write.load(std::memory_order_relaxed)));
        return false;
    }

    // Consumer thread. False, and `out` untouched, when the ring is empty.
    bool Get(T& out)
    {
        const uint64_t r = read.load(std::memory_order_relaxed);
        if (r == write.load(std::memory_order_acquire))
            return false;
        out = slots[r % slots.size()];
        read.store(r + 1, std::memory_order_release);
        return true;
    }

    size_t SlotCount() const { return slots.size(); }
    size_t Capacity() const { return capacity; }

private:
    std::vector<T> slots;
    const size_t capacity;
    std::atomic<uint64_t> read{0};  // written by the consumer, read by the producer
    std::atomic<uint64_t> write{0}; // written by the producer, read by the consumer
};
}
