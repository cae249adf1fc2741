/*
 * Turns a hit on a row's mark into the command 'dosl' for the pane three parents up, carrying the
 * row's position among the favourites. Other hits go on to the base class.
 */
#include "Windows/Channels/ChannelsItem.h"

#include "Windows/Channels/ChannelsPane.h"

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
    auto* channels = dynamic_cast<ChannelsPane*>(pane);
    const long entry = channels ? channels->RowEntry(this) : -1;
    // -1, also the result without a pane, must not reach the unsigned cast.
    if (entry >= 0)
        channels->OnCommand(kivCode("dosl"), static_cast<unsigned long>(entry), nullptr);
}
}
