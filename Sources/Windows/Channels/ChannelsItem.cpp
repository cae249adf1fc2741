#include "ChannelsItem.h"

namespace VokeriApplication
{
void ChannelsItem::OnHitName(unsigned long name)
{
    if (name != kivCode("acch"))
    {
        kivUbo::OnHitName(name);
        return;
    }
    // row > list > list view > pane
    kivUbo* pane = GetParent() && GetParent()->GetParent() ? GetParent()->GetParent()->GetParent() : nullptr;
    if (pane)
        pane->OnCommand(kivCode("dosl"), static_cast<unsigned long>(GetIndex()), nullptr);
}
}
