#pragma once
#include "kivUiSystemStaticText.h"

// A static text in a native scrolling box: a wrapped label that scrolls vertically when
// the text is taller than the box.
class kivUiSystemStaticScrollText : public kivUiSystemStaticText
{
public:
    unsigned long GetName() const override;

protected:
    GtkWidget* NewNativeControl() override;
    GtkWidget* Label() override;
};
