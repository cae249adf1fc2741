/*
 * Calls back the started objects on each Tick with the time since their start and a running count.
 * Callbacks may start and stop timers during the tick, so stopped entries are only marked and are
 * removed once no tick is running. live counts the entries not stopped.
 */
#include "kivUiTimersList.h"

#include "kivUiTimered.h"

#include <iterator>

bool kivUiTimersList::Start(kivUiTimered* object, double now, bool restart)
{
    if (!object)
        return false;
    if (Find(object))
    {
        if (restart)
            Restart(object, now);
        // True means a new entry was made; an object already running answers false even when
        // restarted.
        return false;
    }
    entries.push_back({object, now, 0, false});
    ++live;
    return true;
}

bool kivUiTimersList::Stop(kivUiTimered* object)
{
    Entry* entry = Find(object);
    if (!entry)
        return false;
    entry->stopped = true;
    --live;
    Sweep();
    return true;
}

void kivUiTimersList::Restart(kivUiTimered* object, double now)
{
    if (Entry* entry = Find(object))
    {
        entry->start = now;
        entry->count = 0;
    }
}

void kivUiTimersList::Tick(double now)
{
    if (entries.empty())
        return;
    ++ticking;
    // Entries appended by the callbacks lie past the last one of this tick.
    const auto last = std::prev(entries.end());
    for (auto at = entries.begin();; ++at)
    {
        if (!at->stopped)
        {
            // Raised before the call, so the first callback after a start or restart gets 1.
            ++at->count;
            at->object->OnTimerUiCallback(static_cast<float>(now - at->start), at->count);
        }
        if (at == last)
            break;
    }
    --ticking;
    Sweep();
}

kivUiTimersList::Entry* kivUiTimersList::Find(kivUiTimered* object)
{
    for (Entry& entry : entries)
        if (entry.object == object && !entry.stopped)
            return &entry;
    return nullptr;
}

void kivUiTimersList::Sweep()
{
    // A counter and not a flag, because a callback may run a Tick inside this one; only the
    // outermost removes entries.
    if (ticking > 0)
        return;
    entries.remove_if([](const Entry& entry) { return entry.stopped; });
}
