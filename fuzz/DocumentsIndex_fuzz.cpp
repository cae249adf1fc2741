// The picture index loader over arbitrary bytes.
#include "Documents.h"

#include "CacheRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzCacheRoundTrip<Vokeri::Documents>(data, size);
}
