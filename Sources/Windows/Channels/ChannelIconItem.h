#pragma once
#include "Services/IconsCache.h"

class kivUbo;

namespace VokeriApplication
{
// The image item that shows a channel's icon: the icon as its face when the cache has
// one for the channel of that number, the item hidden otherwise.
class ChannelIconItem
{
public:
    static void Show(kivUbo& item, IconsCache& icons, int number, const Vokeri::ChannelInfo& channel);
};
}
