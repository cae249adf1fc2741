#include "CodecSlot.h"
#include "AudioCodec.h"

#include <thread>

namespace Vokeri
{
// Sequentially consistent order between `audioUsing` and `current`: once Replace has
// swapped the pointer, a reader that sets audioUsing afterwards loads the new codec,
// and one that set it before is seen by the wait below.

CodecSlot::~CodecSlot()
{
    delete current.exchange(nullptr);
}

void CodecSlot::Replace(AudioCodec* codec)
{
    std::lock_guard<std::mutex> guard(replacing);
    AudioCodec* old = current.exchange(codec);
    if (old == nullptr || old == codec)
        return;
    while (audioUsing.load())
        std::this_thread::yield();
    delete old;
}

AudioCodec* CodecSlot::Get() const
{
    return current.load();
}

int CodecSlot::GetEncodeMinimalSamples(AudioBuffer* in) const
{
    audioUsing.store(true);
    AudioCodec* codec = current.load();
    const int samples = codec != nullptr ? codec->GetEncodeMinimalSamples(in) : 0;
    audioUsing.store(false);
    return samples;
}
} // namespace Vokeri
