// The people cache loader over arbitrary bytes, and its one-pass reading of the
// writer's layout against the general reader.
#include "People.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCacheRoundTrip<Vokeri::People>(data, size);
    return FuzzSameAsGeneralReader<Vokeri::People>(data, size);
}
