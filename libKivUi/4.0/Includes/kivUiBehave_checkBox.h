#pragma once
#include "kivUiBehave_button.h"

// A toggle: pressed and dragged as the push button; each hit flips the owner's value
// between 1 and 0 (any non-zero value counts as on) and reports the hit. While
// inactive a release reports nothing: the press was not taken. Event-loop thread only.
class kivUiBehave_checkBox : public kivUiBehave_button
{
public:
    bool OnHit() override;
    bool OnMouseClickUpLastIn(const kivPoint& point) override;
};
