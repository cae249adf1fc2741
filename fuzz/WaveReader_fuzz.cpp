// Feeds arbitrary bytes to the WAV reader, as the player (44100 Hz only) and as the
// harness (any rate) read: a refusal always says why, and a file it accepts has all its
// samples inside the bytes, at an accepted rate, and reads as samples within -1..1.
#include "WaveReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using Vokeri::WaveLayout;
using Vokeri::WaveReader;

namespace
{
void Check(const uint8_t* data, size_t size, const WaveReader::Rates& rates)
{
    WaveLayout layout;
    std::string error;
    if (!WaveReader::Walk(data, size, rates, layout, error))
    {
        if (error.empty())
            std::abort();
        return;
    }
    const size_t bytes = static_cast<size_t>(layout.frames) * 2 * layout.channels;
    if (layout.frames == 0 || layout.dataOffset > size || bytes > size - layout.dataOffset)
        std::abort();
    if (layout.channels != 1 && layout.channels != 2)
        std::abort();
    if (layout.rate < 1 || (!rates.empty() && layout.rate != rates[0]))
        std::abort();
    for (float sample : WaveReader::Mono(data, layout))
        if (!(sample >= -1.01f && sample <= 1.01f))
            std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size, {44100});
    Check(data, size, {});
    return 0;
}
