#pragma once
#include "kivUiBitmapRotary.h"

// A rotary knob ('iBrr') whose value snaps to a list of frames ('FrP0' ... 'FrP9', the
// display position of each), gliding to the chosen frame's position. Event-loop thread.
class kivUiBitmapTriggeredRotary : public kivUiBitmapRotary
{
public:
    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;
};
