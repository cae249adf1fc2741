#pragma once
#include "kivUiBitmapImage.h"

// A push button of faces ('iBbt'): the push-button behaviour takes the mouse and
// reports the hit; the button shows the face of the behaviour's pressed and on states
// (released off 'irOf', pressed off 'ipOf', released on 'irOn', pressed on 'ipOn'),
// or 'irDi' while disabled when it has one. Event-loop thread only.
class kivUiBitmapButton : public kivUiBitmapImage
{
public:
    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;
    // The face of the behaviour's state.
    long GetShownFace() override;
};
