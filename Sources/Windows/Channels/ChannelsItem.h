#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// One favourite's row: a hit on its mark 'acch' asks the pane to tune to the row's channel.
class ChannelsItem : public kivUiContainer
{
public:
    void OnHitName(unsigned long name) override;
};
}
