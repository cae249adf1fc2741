#pragma once
#include "kivUiSystemButton.h"

// A native radio button whose value follows the framework's radio behaviour: a click
// asks the parent to set the family value, which turns this member on and the others of
// its family ('fagr', 'fain') off, whatever GTK would have done with the click.
class kivUiSystemRadio : public kivUiSystemButton
{
public:
    kivUiSystemRadio() = default;
    ~kivUiSystemRadio() override;

    unsigned long GetName() const override;
    kivUiBehaviour* NewBehaviour() override;
    void Destroy() override;
    void EnumerateAttributeNames(kivText& out) override;

protected:
    GtkWidget* NewNativeControl() override;
    void ShowValue() override;
    // GTK toggled the control already: the control value is shown again before the
    // behaviour decides.
    void OnNativeHit() override;

private:
    // A GTK radio button alone in its group cannot be turned off: it shares its group
    // with this hidden one, which is on whenever the value is 0.
    GtkWidget* offPartner = nullptr; // owned (one reference)
};
