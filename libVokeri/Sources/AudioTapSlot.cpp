#include "AudioTapSlot.h"

#include <thread>

namespace Vokeri
{
void AudioTapSlot::Set(IClientAudioDelegate* tap)
{
    current.store(tap);
    const unsigned seen = passes.load();
    if (seen % 2 == 0)
        return;
    // Any change of the counter ends the pass seen; the next pass loads the new tap.
    while (passes.load() == seen)
        std::this_thread::yield();
}

IClientAudioDelegate* AudioTapSlot::Enter()
{
    passes.fetch_add(1);
    return current.load();
}

void AudioTapSlot::Leave()
{
    passes.fetch_add(1);
}
} // namespace Vokeri
