// The channel list loader over arbitrary bytes, and its one-pass reading of the
// writer's layout against the general reader.
#include "ChannelsList.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCacheRoundTrip<Vokeri::ChannelsList>(data, size);
    return FuzzSameAsGeneralReader<Vokeri::ChannelsList>(data, size);
}
