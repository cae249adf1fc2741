#pragma once
#include "kivUiSystemButton.h"

// A native progress bar showing its value in 0 .. 100. 'Nani' not 0 makes it not
// animated: each new value is then drawn at once.
class kivUiSystemProgressBar : public kivUiSystemButton
{
public:
    kivUiSystemProgressBar();

    unsigned long GetName() const override;
    void SetValue(long value) override;
    void SetAttribute(unsigned long code, long value) override;
    using kivUiSystemButton::SetAttribute;
    bool IsAnimated() const { return !notAnimated; }

protected:
    GtkWidget* NewNativeControl() override;
    void ShowValue() override;

private:
    bool notAnimated = false;
};
