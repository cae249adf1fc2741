#pragma once

class kivObject;

namespace VokeriApplication
{
// The main panel's own widgets by item name, for the panel's OnNewObject:
//   'meti', 'meto'  vokeDisplayBarMeter      'talk'          vokeUiTalkButton
//   'metb'          vokeDisplayBarMeter2     'pre0'..'pre5'  vokePresetButtonGroup
//   'sign'          vokeDisplayBarMeter3     'disp'          UiFrequencyDisplay2
//   'erSE', 'erCE'  UiStatusBlinkerAutoOff   'vtr1', 'riro'  vokeUnclickableImage
//   'noSV', 'noCD', 'noCH', 'stAD', 'stNA'   UiStatusBlinker
class MainPanelWidgets
{
public:
    // A new widget for the item, owned by the caller; null for any other name.
    static kivObject* NewForItem(unsigned long name);
};
}
