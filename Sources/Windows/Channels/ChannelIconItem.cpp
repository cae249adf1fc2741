/*
 * Looks up a channel's icon in the cache by channel number and shows it in the item.
 */
#include "Windows/Channels/ChannelIconItem.h"

#include "ChannelInfo.h"
#include "Windows/PictureItem.h"

namespace VokeriApplication
{
void ChannelIconItem::Show(kivUbo& item, IconsCache& icons, int number, const Vokeri::ChannelInfo& channel)
{
    PictureItem::Show(item, icons.Get(static_cast<uint32_t>(number), channel));
}
}
