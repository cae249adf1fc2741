// The message history loader over arbitrary bytes.
#include "UserMessagesList.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzCacheRoundTrip<Vokeri::UserMessagesList>(data, size);
}
