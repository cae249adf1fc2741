#include "kivUiSystemEditText.h"

#include "kivUiNativeTextField.h"

#include <gtk/gtk.h>

struct kivUiSystemEditText::Callbacks
{
    static gboolean OnKeyPress(GtkWidget* editor, GdkEventKey* event, gpointer object);
};

namespace
{
constexpr unsigned long kApplyFilter = kivCode("aplF");
constexpr unsigned long kAllowed = kivCode("filC");
constexpr unsigned long kAutoTab = kivCode("autT");
constexpr unsigned long kUpperCase = kivCode("uprC");
constexpr unsigned long kMaxCharacters = kivCode("maxC");
constexpr long kSingleLineHeight = 19; // pixels: fields this low or lower have one line
}

unsigned long kivUiSystemEditText::GetName() const
{
    return kivCode("iSet");
}

bool kivUiSystemEditText::OnCommand(unsigned long command, unsigned long p1, void* p2)
{
    if (command != kApplyFilter)
        return kivUiSystemStaticText::OnCommand(command, p1, p2);
    Filter();
    return false;
}

// The system button's creation: the static text's style is not applied here.
void kivUiSystemEditText::Create()
{
    kivUiSystemButton::Create();
}

void kivUiSystemEditText::OnKeyDown(unsigned long)
{
    OnHit();
}

void kivUiSystemEditText::OnTextChanged()
{
    GtkWidget* control = native.Get();
    if (writing || !control)
        return;
    writing = true;
    kivUiNativeTextField::Write(control, TextForDisplay());
    writing = false;
    native.Redraw();
}

long kivUiSystemEditText::GetValue()
{
    return kivText(GetText()).ToLong();
}

bool kivUiSystemEditText::SetAttribute(unsigned long code, const kivText& value)
{
    if (code != kAllowed)
        return kivUiSystemStaticText::SetAttribute(code, value);
    filter.allowed.Set(value);
    filtering = !value.IsEmpty();
    return true;
}

// Each of these codes sets the filtering flag anew: the last one set decides.
void kivUiSystemEditText::SetAttribute(unsigned long code, long value)
{
    switch (code)
    {
    case kMaxCharacters:
        filter.maxBytes = value;
        filtering = value != 0;
        return;
    case kUpperCase:
        filter.upperCase = value != 0;
        filtering = true;
        return;
    case kAutoTab:
        autoTab = value != 0;
        filtering = true;
        return;
    default:
        kivUiSystemStaticText::SetAttribute(code, value);
    }
}

void kivUiSystemEditText::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,enab,txAl,filC,uprC,maxC,autT,teSi,teBo");
}

void kivUiSystemEditText::GrabNativeFocus()
{
    if (GtkWidget* editor = kivUiNativeTextField::Editor(native.Get()))
        gtk_widget_grab_focus(editor);
}

bool kivUiSystemEditText::HasNativeFocus()
{
    GtkWidget* editor = kivUiNativeTextField::Editor(native.Get());
    return editor && gtk_widget_has_focus(editor);
}

GtkWidget* kivUiSystemEditText::NewNativeControl()
{
    return kivUiNativeTextField::New(GetHeight() <= kSingleLineHeight);
}

void kivUiSystemEditText::nativeInstallEventHandlers()
{
    GtkWidget* editor = kivUiNativeTextField::Editor(native.Get());
    if (!editor)
        return;
    g_signal_connect(editor, "key-press-event", G_CALLBACK(Callbacks::OnKeyPress), this);
    kivUiNativeTextField::ConnectEdited(native.Get(), OnEdited, this);
}

// The field is no label: the static text's label operations pass it by.
GtkWidget* kivUiSystemEditText::Label()
{
    return nullptr;
}

void kivUiSystemEditText::ApplyStyle()
{
    if (GtkWidget* control = native.Get())
        kivUiNativeTextField::Align(control, HorizontalAlignment());
}

// GTK's "key-press-event" on the editor, on the UI thread. The editor takes the key
// first (the text changes and is read back), then the keystroke is a hit. GTK's answer
// is kept, so that keys the field does not use (Tab) still move the focus. Modifier keys
// are no keystrokes.
gboolean kivUiSystemEditText::Callbacks::OnKeyPress(GtkWidget* editor, GdkEventKey* event, gpointer object)
{
    if (event->is_modifier)
        return FALSE;
    auto* self = static_cast<kivUiSystemEditText*>(object);
    self->Acquire();
    auto* editorClass = GTK_WIDGET_GET_CLASS(editor);
    const gboolean used = editorClass->key_press_event ? editorClass->key_press_event(editor, event) : FALSE;
    self->OnKeyDown(0);
    self->Release();
    return used;
}

void kivUiSystemEditText::OnEdited(void* object)
{
    auto* self = static_cast<kivUiSystemEditText*>(object);
    if (self->writing)
        return;
    self->Acquire();
    if (self->filtering)
        self->Filter();
    else
        self->ReadBack();
    self->Release();
}

// The field's text becomes the widget text; the field is left as it is.
void kivUiSystemEditText::ReadBack()
{
    kivText shown;
    kivUiNativeTextField::Read(native.Get(), shown);
    writing = true;
    SetText(shown);
    writing = false;
}

void kivUiSystemEditText::Filter()
{
    if (!native.Exists())
        return;
    const glong before = g_utf8_strlen(GetText(), -1);
    ReadBack();
    const kivText kept = filter.Apply(kivText(GetText()));
    if (!kept.IsEqual(GetText()))
    {
        SetText(kept);
        kivUiNativeTextField::CaretToEnd(native.Get());
    }
    // The keystroke that filled the field added one character, of however many bytes.
    if (autoTab && kept.Length() == filter.maxBytes && g_utf8_strlen(kept.c_text(), -1) == before + 1)
        FocusToNextSelectable();
}
