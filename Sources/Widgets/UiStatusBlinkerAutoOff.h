#pragma once
#include "Widgets/UiStatusBlinker.h"

// The lamp of a passing error: lit by a report, dark a second after the last one.
class UiStatusBlinkerAutoOff : public UiStatusBlinker
{
public:
    UiStatusBlinkerAutoOff() : UiStatusBlinker(true) {}
};
