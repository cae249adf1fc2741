// Feeds arbitrary bytes to the file decoder (libsndfile, then the conversion to
// 44100 Hz mono 16-bit); it must refuse or deliver samples, never crash.
#include "Audio/AudioFileDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace VokeriApplication;

// libsndfile leaks the Vorbis stream description of an Ogg file it refuses
// (vorbis_info_init without vorbis_info_clear): not ours to fix.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<int16_t> samples;
    std::string error;
    const bool ok = AudioFileDecoder::Decode(data, size, samples, error);
    if (ok == samples.empty() || ok == !error.empty())
        std::abort();
    for (int16_t sample : samples)
        if (sample == -32768)
            std::abort(); // the conversion stays within ±32767
    return 0;
}
