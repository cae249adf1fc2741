#pragma once
#include "kivUiBitmapButton.h"

// A check box of faces ('iBck'): each hit flips its value, which picks the on faces.
// Event-loop thread only.
class kivUiBitmapCheckBox : public kivUiBitmapButton
{
public:
    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;
};
