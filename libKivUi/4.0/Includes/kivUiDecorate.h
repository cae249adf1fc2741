#pragma once
#include "kivUiContainer.h"
#include "kivUiDecorated.h"

// A container ('iBde') with a plain frame and fill painted over its children.
class kivUiDecorate : public kivUiDecorated<kivUiContainer>
{
public:
    unsigned long GetName() const override;
};
