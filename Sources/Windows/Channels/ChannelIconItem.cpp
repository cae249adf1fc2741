#include "ChannelIconItem.h"

#include "ChannelInfo.h"
#include "kivUbo.h"

namespace VokeriApplication
{
void ChannelIconItem::Show(kivUbo& item, IconsCache& icons, int number, const Vokeri::ChannelInfo& channel)
{
    kivBitmap* icon = icons.Get(static_cast<uint32_t>(number), channel);
    if (icon)
    {
        item.SetAttributeImage(kivCode("irOf"), icon);
        item.Invalidate();
    }
    item.SetVisible(icon != nullptr, true);
}
}
