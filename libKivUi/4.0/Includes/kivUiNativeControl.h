#pragma once
#include "kivRect.h"

typedef struct _GtkWidget GtkWidget;

// One native GTK control placed in a GtkFixed at a widget's bounds. The GtkFixed owns
// the control; this holder keeps a weak pointer, so a control that GTK finalises (its
// window went first) is forgotten and every operation then does nothing. UI thread only.
class kivUiNativeControl
{
public:
    kivUiNativeControl() = default;
    ~kivUiNativeControl();
    kivUiNativeControl(const kivUiNativeControl&) = delete;
    kivUiNativeControl& operator=(const kivUiNativeControl&) = delete;

    // Puts the control into the container (a GtkFixed, given as the parent's native
    // container) at the bounds, hidden. False, and the control destroyed, when the
    // container is no GtkFixed.
    bool Put(GtkWidget* control, void* container, const kivRect& bounds);
    // Destroys the control; the signal handlers connected to it go with it.
    void Destroy();
    GtkWidget* Get() const { return control; }
    bool Exists() const { return control != nullptr; }

    void Place(const kivRect& bounds);
    void SetVisible(bool visible);
    void SetSensitive(bool sensitive);
    void Redraw();
    // From now on the control is drawn whole or not at all: any part of it that needs
    // drawing again, uncovered by another window or invalidated by the control itself,
    // takes the whole control into the same redraw. For controls that draw a part of
    // themselves wrong (the web view paints a part from its picture's mirrored rows).
    void DrawOnlyWhole();
    // After the label changed: shown when the control is wide enough for it.
    void FitLabel();
    // Blocks, and then unblocks, every handler of the control whose data is the object:
    // changes made by program must not come back as the user's.
    void BlockHandlersOf(void* object);
    void UnblockHandlersOf(void* object);

private:
    void Forget();

    GtkWidget* control = nullptr; // weak: null once GTK finalises it
    int width = 0;                // as placed
};
