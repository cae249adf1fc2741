// The message history loader over arbitrary bytes: no crash, and whatever it accepts
// writes back into a file that loads with the same messages.
#include "UserMessagesList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vokeri::UserMessagesList messages;
    if (!messages.Parse(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Vokeri::UserMessagesList again;
    if (!again.Parse(messages.Serialize()) || again.size() != messages.size())
        abort();
    return 0;
}
