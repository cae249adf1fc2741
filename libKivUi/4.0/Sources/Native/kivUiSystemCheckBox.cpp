/*
 * Turns the system button into a GtkCheckButton with check box behaviour.
 */
#include "kivUiSystemCheckBox.h"

#include "kivUiBehave_checkBox.h"

#include <gtk/gtk.h>

unsigned long kivUiSystemCheckBox::GetName() const
{
    return kivCode("iSck");
}

kivUiBehaviour* kivUiSystemCheckBox::NewBehaviour()
{
    return new kivUiBehave_checkBox;
}

GtkWidget* kivUiSystemCheckBox::NewNativeControl()
{
    return gtk_check_button_new();
}

void kivUiSystemCheckBox::ShowValue()
{
    GtkWidget* control = native.Get();
    // Changing the mark from code also emits "clicked", the signal for a user's hit, hence
    // Quietly.
    if (control)
        Quietly([&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control), value != 0); });
}
