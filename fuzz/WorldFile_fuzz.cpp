// The stand-in's seed file parser takes any text: it seeds the world or refuses it whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "WorldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    World world;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!WorldFile::Parse(text, world, error) && (!world.accounts.empty() || error.empty()))
        __builtin_trap();
    return 0;
}
