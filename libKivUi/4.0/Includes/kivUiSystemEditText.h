#pragma once
#include "kivUiSystemStaticText.h"
#include "kivUiTextFilter.h"

typedef struct _GtkWidget GtkWidget;

// The framework's text-entry widget on a native field: one line when at most 19 pixels
// high, several otherwise. The field's text is read back into the widget text after
// every change the user makes, typed or pasted, and filtered on the way when filtering
// is on: cut to 'maxC' bytes, made upper case ('uprC'), reduced to the characters of
// 'filC'. The keystroke that fills a field with auto tab ('autT') moves the keyboard
// focus on to the next field. Every keystroke is a hit. UI thread only.
class kivUiSystemEditText : public kivUiSystemStaticText
{
public:
    unsigned long GetName() const override;
    // 'aplF' runs the filtering once.
    bool OnCommand(unsigned long command, unsigned long p1, void* p2) override;
    void Create() override;
    void OnKeyDown(unsigned long character) override;
    // The widget text becomes the field's text, unfiltered.
    void OnTextChanged() override;
    // The text read as a decimal number.
    long GetValue() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    void SetAttribute(unsigned long code, long value) override;
    void EnumerateAttributeNames(kivText& out) override;

    // For the window's keyboard focus: the field takes GTK's keyboard focus, and whether
    // it holds it.
    void GrabNativeFocus();
    bool HasNativeFocus();
    bool IsFiltering() const { return filtering; }

protected:
    GtkWidget* NewNativeControl() override;
    void nativeInstallEventHandlers() override;
    GtkWidget* Label() override;
    void ApplyStyle() override;

private:
    struct Callbacks; // GTK's entry points, in the source file
    static void OnEdited(void* object);
    void ReadBack();
    void Filter();

    kivUiTextFilter filter;
    bool filtering = false;
    bool autoTab = false;
    bool writing = false; // the program is changing the field or the widget text
};
