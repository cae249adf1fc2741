#pragma once
#include "kivUiDecorated.h"
#include "kivUiSystemContainer.h"

// A native pane ('iSde') with a plain frame and fill painted over its drawn children.
class kivUiSystemDecorate : public kivUiDecorated<kivUiSystemContainer>
{
public:
    unsigned long GetName() const override;
};
