#pragma once

namespace Vokeri
{
// The session's channel and channel range. ReadSessionInfo leaves `reserved` as it was.
struct SessionInfo
{
    int reserved = 0;
    int channel = 0;
    int lowest = 0;
    int highest = 0;
};
}
