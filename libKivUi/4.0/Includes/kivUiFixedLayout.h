#pragma once

typedef struct _GtkWidget GtkWidget;

// The GtkFixed that windows and native panes place their controls in, made to hold a
// layout: it asks for no size of its own (its owner's size request is its size, so a
// child never makes its window or pane grow), gives every child exactly its size
// request at its place (the theme's minimum and natural sizes do not count), and, as a
// pane, clips its children to its own bounds. The project's style sheet makes the
// native controls within compact enough to be drawn at the sizes of a layout. UI
// thread only.
class kivUiFixedLayout
{
public:
    // A window's content draws on its window's GDK window; a pane gets one of its own,
    // which clips what lies outside it.
    static GtkWidget* New(bool clipsChildren);
};
