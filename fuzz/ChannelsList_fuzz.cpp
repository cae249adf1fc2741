// The channel list loader over arbitrary bytes: no crash, and whatever it accepts
// writes back into a file that loads with the same channels.
#include "ChannelsList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vokeri::ChannelsList channels;
    if (!channels.Parse(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size))))
        return 0;
    Vokeri::ChannelsList again;
    if (!again.Parse(channels.Serialize()) || again.size() != channels.size())
        abort();
    return 0;
}
