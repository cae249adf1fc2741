// The people cache loader over arbitrary bytes.
#include "People.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzCacheRoundTrip<Vokeri::People>(data, size);
}
