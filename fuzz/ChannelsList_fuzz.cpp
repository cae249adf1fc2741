// The channel list loader over arbitrary bytes.
#include "ChannelsList.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzCacheRoundTrip<Vokeri::ChannelsList>(data, size);
}
