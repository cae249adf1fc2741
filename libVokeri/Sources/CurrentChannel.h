#pragma once
#include "PeopleSet.h"

#include <functional>

namespace Vokeri
{
// The current channel's number and people, read and changed under the channel list's
// lock (the UI thread reads and may empty the list). Through the engine registry.
class CurrentChannel
{
public:
    // 0 before the first channel is made current.
    static int Number();
    // A copy of the ids present; empty before the first channel.
    static PeopleSet Users();
    // Runs `change` on the ids present while holding the lock; nothing before the first
    // channel. `change` must not block.
    static void ChangeUsers(const std::function<void(PeopleSet&)>& change);
};
} // namespace Vokeri
