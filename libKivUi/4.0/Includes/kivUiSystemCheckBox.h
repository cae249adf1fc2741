#pragma once
#include "kivUiSystemRadio.h"

// A native check box whose value the check-box behaviour toggles on each click.
class kivUiSystemCheckBox : public kivUiSystemRadio
{
public:
    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;

protected:
    GtkWidget* NewNativeControl() override;
    void ShowValue() override;
};
