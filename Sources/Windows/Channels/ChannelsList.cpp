/*
 * Creates a ChannelsItem for a child of kind 'iCon' and leaves other kinds to the base container.
 */
#include "Windows/Channels/ChannelsList.h"

#include "Windows/Channels/ChannelsItem.h"

namespace VokeriApplication
{
kivObject* ChannelsList::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kind == kivCode("iCon"))
        return new ChannelsItem;
    return kivUiContainer::OnNewObject(family, kind, name);
}
}
