#pragma once
#include "kivUiContainer.h"

// One preset of the main panel: a container whose 'chil' layout holds the preset's
// button 'butt', its lamp 'ligh' (lit while the preset holds the current channel) and a
// second lamp face 'lig0'. The group's item name ('pre0' to 'pre5') names the reports
// of its button. Event-loop thread only.
class vokePresetButtonGroup : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
