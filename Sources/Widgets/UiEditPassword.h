#pragma once
#include "kivUiSystemEditText.h"

// The edit field for passwords: an edit text whose native field masks what is typed
// and is always one line, whatever its height, since a multi-line view cannot mask.
// The clear password is the widget's text, as for any edit text. UI thread only.
class UiEditPassword : public kivUiSystemEditText
{
protected:
    GtkWidget* NewNativeControl() override;
};
