#pragma once

namespace Vokeri
{
// The user's standing on the current channel.
struct ChannelAdminPermission
{
    bool channelAdministrated = false;
    bool isAdmin = false;
    bool isCoadmin = false;
    int type = 0; // 1: a family channel
};
}
