#pragma once
#include <cstddef>
#include <list>

class kivUiTimered;

// The window manager's UI-timer registrations, in registration order, each with its
// start time and ticks so far. The objects are not owned. A callback may stop any
// object, its own or another: removal during a tick only marks the entry, and the
// entries are swept once the tick is over; an object registered during a tick is
// first called on the next one. Event-loop thread only.
class kivUiTimersList
{
public:
    // Registers the object with start time now; an object registered already keeps its
    // start time and count unless restart. True when the object was new.
    bool Start(kivUiTimered* object, double now, bool restart);
    // True when the object was registered.
    bool Stop(kivUiTimered* object);
    void Restart(kivUiTimered* object, double now);
    // One tick at now (seconds): for each object registered when the tick begins, in
    // order, count + 1 and OnTimerUiCallback(now - start, count).
    void Tick(double now);

    // Objects registered and not stopped.
    size_t Count() const { return live; }
    bool IsEmpty() const { return live == 0; }

private:
    struct Entry
    {
        kivUiTimered* object;
        double start; // seconds on the window manager's UI clock
        int count;
        bool stopped;
    };
    Entry* Find(kivUiTimered* object);
    void Sweep();

    std::list<Entry> entries;
    size_t live = 0;
    int ticking = 0; // ticks in progress (a callback may run a tick of its own)
};
