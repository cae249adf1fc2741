/*
 * Creates a ChannelsList for a child of kind 'iCon'; inside that list the same kind stands for a
 * row.
 */
#include "Windows/Channels/ChannelsListView.h"

#include "Windows/Channels/ChannelsList.h"

namespace VokeriApplication
{
kivObject* ChannelsListView::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kind == kivCode("iCon"))
        return new ChannelsList;
    return kivUiContainer::OnNewObject(family, kind, name);
}
}
