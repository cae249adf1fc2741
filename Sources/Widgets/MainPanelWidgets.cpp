/*
 * Picks the widget class for an item from its name in a single switch that keeps no state, so each
 * call makes a separate object, even for a repeated name. Cases that share a return share only the
 * class: each of the six presets gets a vokePresetButtonGroup of its own.
 */
#include "Widgets/MainPanelWidgets.h"

#include "Widgets/UiFrequencyDisplay2.h"
#include "Widgets/UiStatusBlinkerAutoOff.h"
#include "Widgets/vokeDisplayBarMeter2.h"
#include "Widgets/vokeDisplayBarMeter3.h"
#include "Widgets/vokePresetButtonGroup.h"
#include "Widgets/vokeUiTalkButton.h"
#include "Widgets/vokeUnclickableImage.h"

namespace VokeriApplication
{
kivObject* MainPanelWidgets::NewForItem(unsigned long name)
{
    // Case labels must be distinct constants, so a name listed twice does not compile.
    switch (name)
    {
    case kivCode("meti"):
    case kivCode("meto"):
        return new vokeDisplayBarMeter;
    case kivCode("metb"):
        return new vokeDisplayBarMeter2;
    case kivCode("sign"):
        return new vokeDisplayBarMeter3;
    case kivCode("talk"):
        return new vokeUiTalkButton;
    case kivCode("pre0"):
    case kivCode("pre1"):
    case kivCode("pre2"):
    case kivCode("pre3"):
    case kivCode("pre4"):
    case kivCode("pre5"):
        return new vokePresetButtonGroup;
    case kivCode("disp"):
        return new UiFrequencyDisplay2;
    case kivCode("erSE"):
    case kivCode("erCE"):
        return new UiStatusBlinkerAutoOff;
    case kivCode("noSV"):
    case kivCode("noCD"):
    case kivCode("noCH"):
    case kivCode("stAD"):
    case kivCode("stNA"):
        return new UiStatusBlinker;
    case kivCode("vtr1"):
    case kivCode("riro"):
        return new vokeUnclickableImage;
    default:
        // Nothing is allocated for an unlisted name.
        return nullptr;
    }
}
}
