/*
 * Supplies a radio behaviour and lists the attribute names of a radio control drawn with bitmaps.
 */
#include "kivUiBitmapRadio.h"

#include "kivUiBehave_radio.h"

unsigned long kivUiBitmapRadio::GetName() const
{
    return kivCode("iBrd");
}

kivUiBehaviour* kivUiBitmapRadio::NewBehaviour()
{
    return new kivUiBehave_radio;
}

void kivUiBitmapRadio::EnumerateAttributeNames(kivText& out)
{
    out.Set("fagr,fain,visi,irOf,irOn,ipOf,ipOn");
}
