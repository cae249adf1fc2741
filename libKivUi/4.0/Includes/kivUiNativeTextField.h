#pragma once
#include "kivText.h"

typedef struct _GtkWidget GtkWidget;

// The native text-entry control of an edit field: a GtkEntry for one line, or a
// GtkTextView in a scrolled window for several. The control is the widget placed in the
// window; the editor is the part that takes the keyboard. UI thread only.
class kivUiNativeTextField
{
public:
    static GtkWidget* New(bool singleLine);
    // The GtkEntry or the GtkTextView; null for a control that is neither.
    static GtkWidget* Editor(GtkWidget* control);
    static bool IsSingleLine(GtkWidget* control);
    static void Read(GtkWidget* control, kivText& out);
    static void Write(GtkWidget* control, const char* text);
    // The caret at the end of the text, scrolled into view.
    static void CaretToEnd(GtkWidget* control);
    // The handler, with the data, runs after each change the user made (typing, pasting,
    // deleting); changes made by program call it too for a single line.
    static void ConnectEdited(GtkWidget* control, void (*handler)(void* data), void* data);
    // The horizontal alignment (0 left, 0.5 centred, 1 right).
    static void Align(GtkWidget* control, float x);
};
