#pragma once
#include "Widgets/vokeDisplayBarMeter.h"

// The signal bar: a bar meter under a name of its own.
class vokeDisplayBarMeter3 : public vokeDisplayBarMeter
{
};
