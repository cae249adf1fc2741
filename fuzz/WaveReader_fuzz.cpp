// Feeds arbitrary bytes to the player's WAV walker; a file it accepts must have all its
// samples inside the bytes.
#include "WaveWalker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VokeriApplication;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WaveLayout layout;
    std::string error;
    if (!WaveWalker::Walk(data, size, layout, error))
    {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const size_t bytes = static_cast<size_t>(layout.frames) * 2 * layout.channels;
    if (layout.frames == 0 || layout.dataOffset > size || bytes > size - layout.dataOffset)
        std::abort();
    if (layout.channels != 1 && layout.channels != 2)
        std::abort();
    return 0;
}
