/*
 * Copies stream bytes into a fixed buffer, stopping at each block boundary. The caller passes the
 * unused rest again, so 25 bytes into empty 10-byte blocks go as 10, 10 and 5.
 */
#include "BlockCutter.h"

#include <algorithm>
#include <cstring>

namespace Vokeri
{

void BlockCutter::Reset(int blockLength)
{
    buffer.assign(static_cast<size_t>(std::max(blockLength, 1)), 0);
    position = 0;
}

size_t BlockCutter::Take(const uint8_t* data, size_t length)
{
    if (Complete())
        position = 0;
    const size_t used = std::min(length, buffer.size() - position);
    std::memcpy(buffer.data() + position, data, used);
    position += used;
    return used;
}

} // namespace Vokeri
