#pragma once
#include "kivUiBehave_checkBox.h"

// One of a family of siblings (the owner's family group and index): pressed, dragged
// and released as the check box; its hit selects the owner in the family through the
// parent, which reports the family's hit. Event-loop thread only.
class kivUiBehave_radio : public kivUiBehave_checkBox
{
public:
    // Taken and does nothing when the owner has no parent or no family group.
    bool OnHit() override;
};
