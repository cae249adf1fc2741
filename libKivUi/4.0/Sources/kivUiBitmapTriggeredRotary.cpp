/*
 * A bitmap rotary that takes its mouse handling from a newly made triggered dragger behaviour.
 */
#include "kivUiBitmapTriggeredRotary.h"

#include "kivUiBehaviourTriggeredDragger.h"

unsigned long kivUiBitmapTriggeredRotary::GetName() const
{
    return kivCode("iBrr");
}

kivUiBehaviour* kivUiBitmapTriggeredRotary::NewBehaviour()
{
    return new kivUiBehaviourTriggeredDragger;
}
