// Menu descriptions come from the resources: reading any bytes must give the menus or a
// refusal, never a crash.
#include "kivMenuDescription.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kivText text;
    text.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));
    std::vector<kivMenuEntry> bar;
    kivText error;
    kivMenuDescription::Read(text, bar, error);
    return 0;
}
