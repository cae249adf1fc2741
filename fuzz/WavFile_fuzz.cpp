// The harness's WAV reader on arbitrary bytes: it accepts or refuses, never reads past
// the input, and what it accepts holds samples within -1..1.
#include "WavFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    if (!WavFile::Parse(bytes, samples, rate, error))
        return error.empty() ? (abort(), 0) : 0;
    if (rate < 1)
        abort();
    for (float sample : samples)
        if (!(sample >= -1.01f && sample <= 1.01f))
            abort();
    return 0;
}
