// Cost of one message through the engine's lock-free rings, against the same traffic
// through a mutex-guarded deque (what a locked queue would cost the audio callback).
#include "ClientMessages.h"
#include "ObjectsStaticQueue.h"
#include "Figures.h"

#include <benchmark/benchmark.h>
#include <deque>
#include <mutex>

namespace
{
constexpr int kBurst = 199; // fits every ring here

// One thread puts a whole burst and then takes it out again, so the time holds no contention
// between a writer and a reader.
void BM_CodedRing(benchmark::State& state)
{
    Vokeri::ClientMessages ring;
    int code = 0, value = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBurst; ++i)
            ring.Put(1, i);
        for (int i = 0; i < kBurst; ++i)
            ring.Get(code, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_CodedRing);

void BM_PointerRing(benchmark::State& state)
{
    Vokeri::ObjectsStaticQueue queue(kBurst + 1);
    Vokeri::BaseObject object;
    Vokeri::BaseObject* taken = nullptr;
    for (auto _ : state)
    {
        // The same object's address goes in every time, so no object is created inside the timed
        // loop.
        for (int i = 0; i < kBurst; ++i)
            queue.Put(&object);
        for (int i = 0; i < kBurst; ++i)
            queue.Take(taken);
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_PointerRing);

// The lock is taken anew for each push and each pop, 398 times an iteration, as a queue shared
// message by message would need. Nothing else competes for it, so this is the cost of an
// uncontended mutex.
void BM_LockedDeque(benchmark::State& state)
{
    std::mutex lock;
    std::deque<Vokeri::ClientMessages::tMessage> queue;
    Vokeri::ClientMessages::tMessage out;
    for (auto _ : state)
    {
        for (int i = 0; i < kBurst; ++i)
        {
            std::lock_guard<std::mutex> guard(lock);
            queue.push_back({1, i, 0});
        }
        for (int i = 0; i < kBurst; ++i)
        {
            std::lock_guard<std::mutex> guard(lock);
            // The message is copied out first because pop_front returns nothing and destroys it.
            out = queue.front();
            queue.pop_front();
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_LockedDeque);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    const double coded = TimeOf(times, "BM_CodedRing");
    const double pointer = TimeOf(times, "BM_PointerRing");
    const double locked = TimeOf(times, "BM_LockedDeque");
    // Both times cover the same burst, so its length cancels out and the ratio holds per message;
    // below 1 the ring is cheaper.
    PrintFigure("coded_ring_message_vs_locked_deque", coded / locked, "ratio");
    PrintFigure("pointer_ring_message_vs_locked_deque", pointer / locked, "ratio");
    // An iteration's time covers the whole burst, so this is one put plus one get: 1990 ns would
    // give 10 ns.
    PrintFigure("coded_ring_message_time", coded / kBurst, "ns");
    return 0;
}
