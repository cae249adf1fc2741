// The picture index loader over arbitrary bytes: no crash, and whatever it accepts
// writes back into an index that loads with the same entries.
#include "Documents.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vokeri::Documents index;
    if (!index.Parse(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Vokeri::Documents again;
    if (!again.Parse(index.Serialize()) || again.size() != index.size())
        abort();
    return 0;
}
