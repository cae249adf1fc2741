#pragma once
#include "Windows/EngineTask.h"
#include "kivUiBitmapViewContainer.h"

#include <string>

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

    const EngineTask& Subscribing() const { return subscribing; }

private:
    void ShowSubscription(bool subscribed, const std::string& message);

    EngineTask subscribing; // the service's answer to the box
};
}
