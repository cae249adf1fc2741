/*
 * Builds the native password field: a text field whose inner entry hides its characters and tells
 * input methods that it takes a password.
 */
#include "Widgets/UiEditPassword.h"

#include "kivUiNativeTextField.h"

#include <gtk/gtk.h>

GtkWidget* UiEditPassword::NewNativeControl()
{
    GtkWidget* field = kivUiNativeTextField::New(true);
    GtkEntry* entry = GTK_ENTRY(kivUiNativeTextField::Editor(field));
    gtk_entry_set_visibility(entry, FALSE);
    gtk_entry_set_input_purpose(entry, GTK_INPUT_PURPOSE_PASSWORD);
    return field;
}
