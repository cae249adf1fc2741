#pragma once

namespace Vokeri
{

// One queued notice of the channel events queue; a smaller priority is delivered first.
struct ChannelEvent
{
    int kind = 0;
    int userId = 0;
    int priority = 0;
};

} // namespace Vokeri
