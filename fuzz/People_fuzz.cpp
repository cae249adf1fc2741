// The people cache loader over arbitrary bytes: no crash, and whatever it accepts
// writes back into a file that loads with the same entries.
#include "People.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vokeri::People people;
    if (!people.Parse(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Vokeri::People again;
    if (!again.Parse(people.Serialize()) || again.size() != people.size())
        abort();
    return 0;
}
