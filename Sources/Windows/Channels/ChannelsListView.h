#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// The favourites' scroll container: its items container is a ChannelsList.
class ChannelsListView : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
