#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// The favourites' items container: its rows are ChannelsItems.
class ChannelsList : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
