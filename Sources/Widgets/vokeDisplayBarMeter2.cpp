/*
 * Steps toward the rounded target: from 0, repeated SetValue(250) gives 100, 200, then stays.
 */
#include "Widgets/vokeDisplayBarMeter2.h"

void vokeDisplayBarMeter2::SetValue(long newValue)
{
    const long target = newValue / kStep * kStep;
    if (target > GetValue())
        Store(GetValue() + kStep);
    if (target < GetValue())
        Store(GetValue() - kStep);
}
