#pragma once
#include "kivUiBitmapButton.h"

// A radio of faces ('iBrd'): its hit selects it in its family ('fagr', 'fain')
// through the parent, which picks the on faces. Event-loop thread only.
class kivUiBitmapRadio : public kivUiBitmapButton
{
public:
    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;
    void EnumerateAttributeNames(kivText& out) override;
};
