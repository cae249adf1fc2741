#pragma once
#include "Widgets/vokeDisplayBarMeter.h"

// The slow bar of the receive buffer: each SetValue moves it by at most one step of 100
// toward the value rounded down to a step, so at 30 calls a second it glides.
class vokeDisplayBarMeter2 : public vokeDisplayBarMeter
{
public:
    static constexpr long kStep = 100;

    void SetValue(long value) override;
};
