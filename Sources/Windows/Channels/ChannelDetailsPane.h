#pragma once
#include "kivUiBitmapViewContainer.h"

namespace VokeriApplication
{
// The contents of the channel details window; its box 'chsu' subscribes the user to the
// current channel (there is no unsubscribing here: clearing the box does nothing).
class ChannelDetailsPane : public kivUiBitmapViewContainer
{
public:
    ~ChannelDetailsPane() override;

    virtual void OnHit_Subscribe();

    void OnHitName(unsigned long name) override;
    void OnAfterApplyMagnets() override;
};
}
