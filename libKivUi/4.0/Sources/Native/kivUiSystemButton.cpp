/*
 * Puts a GTK button behind a library object and is the base for controls that replace the widget,
 * the value display or the event hooks. Create makes and places the widget, starts listening for
 * keys if needed, connects the signals and then applies text and state; Destroy stops the
 * listening before the widget goes. A GTK click arrives through OnNativeHit, while Return, Enter
 * or Escape arrives as a notification from the parent and leads to OnHit. The enabled state, key
 * role and value are kept in the object, not read from the widget.
 */
#include "kivUiSystemButton.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
constexpr unsigned long kDefaultAttribute = kivCode("defa");
constexpr unsigned long kEnabled = kivCode("enab");
constexpr unsigned long kKeyDown = kivCode("kedo");
// The closing 0 marks the end, since GetGoodParents hands out a bare pointer without a length.
constexpr unsigned long kGoodParents[] = {kivCode("iWin"), kivCode("iSco"), kivCode("iSde"), 0};
constexpr unsigned long kReturn = 13, kEnter = 3, kEscape = 27;

// A key pressed (or repeated) on the control is one OnKeyDown(0); GTK goes on with it.
gboolean OnRawKey(GtkWidget*, GdkEventKey*, gpointer object)
{
    auto* self = static_cast<kivUbo*>(object);
    self->Acquire();
    self->OnKeyDown(0);
    self->Release();
    return FALSE;
}
}

kivUiSystemButton::kivUiSystemButton()
{
    SetBounds(10, 10, 100, 35);
}

kivUiSystemButton::~kivUiSystemButton() = default;

unsigned long kivUiSystemButton::GetName() const
{
    return kivCode("iSbt");
}

void kivUiSystemButton::Exit()
{
    Destroy();
    kivUbo::Exit();
}

void kivUiSystemButton::OnNotification(unsigned long code, kivApplicationObject*, unsigned long key)
{
    // The notification comes from the parent and not through the widget, so GTK's insensitive
    // state does not stop it; active must be tested here.
    if (code == kKeyDown && active && KeyHitsMe(key))
        SimulateHit();
}

void kivUiSystemButton::Create()
{
    SystemControlCreate();
    // There is no widget without a parent or when placing it failed; nothing is connected or
    // opened then.
    if (!native.Exists())
        return;
    AfterSystemControlCreate();
    if (isDefault)
        gtk_style_context_add_class(gtk_widget_get_style_context(native.Get()), "suggested-action");
    nativeInstallEventHandlers();
    OnTextChanged();
    // State set before the widget existed reaches it only here.
    native.SetSensitive(active);
    native.SetVisible(IsVisible());
    OnOpen();
}

void kivUiSystemButton::Destroy()
{
    // This stands before the test so that the parent drops its registration even when no widget
    // exists.
    StopListeningToKeys();
    if (!native.Exists())
        return;
    OnClose();
    native.Destroy();
}

void kivUiSystemButton::SetBounds(const kivRect& newBounds)
{
    // The base takes the new bounds first, because the placing below reads them back through
    // GetGloBounds.
    kivUbo::SetBounds(newBounds);
    native.Place(GetGloBounds());
}

void kivUiSystemButton::Invalidate(const kivRect&)
{
    native.Redraw();
}

void kivUiSystemButton::SetActive(bool newActive)
{
    active = newActive;
    native.SetSensitive(newActive);
}

bool kivUiSystemButton::IsActive()
{
    return active;
}

void kivUiSystemButton::OnUpdate(const kivRect&)
{
}

void kivUiSystemButton::OnMouseDown(const kivPoint&)
{
}

void kivUiSystemButton::OnTextChanged()
{
    GtkWidget* control = native.Get();
    // Derived classes may use a control without a "label" property, and setting it there would
    // only log a warning.
    if (!control || !g_object_class_find_property(G_OBJECT_GET_CLASS(control), "label"))
        return;
    const char* title = TextForDisplay();
    g_object_set(control, "label", *title ? title : nullptr, nullptr);
    // A label longer than the layout gives is cut short, not squeezed into a negative width.
    GtkWidget* label = GTK_IS_BIN(control) ? gtk_bin_get_child(GTK_BIN(control)) : nullptr;
    // Setting the label makes GtkButton build a new child, so the ellipsis has to be set again
    // after each change of text.
    if (label && GTK_IS_LABEL(label))
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    native.FitLabel();
}

void kivUiSystemButton::OnVisibleChanged()
{
    native.SetVisible(IsVisible());
}

void kivUiSystemButton::SetValue(long newValue)
{
    if (!native.Exists())
        return;
    // Clamping as long comes before the narrowing, so a number beyond 32 bits ends at a limit and
    // does not wrap. With a range of 0 to 1, 5 becomes 1.
    value = static_cast<int32_t>(std::clamp<long>(newValue, minimum, maximum));
    ShowValue();
}

long kivUiSystemButton::GetValue()
{
    return native.Exists() ? value : 0;
}

bool kivUiSystemButton::SetAttribute(unsigned long code, const kivText& text)
{
    if (code != kDefaultAttribute)
        return kivUbo::SetAttribute(code, text);
    // The number 1 makes the default button, 2 the cancel button and any other neither, so both
    // flags are never set together. Create reads them for the style and the key listening, so they
    // must be set before it.
    const long kind = text.ToLong();
    isDefault = kind == 1;
    isCancel = kind == 2;
    return true;
}

void kivUiSystemButton::SetAttribute(unsigned long code, long number)
{
    if (code == kEnabled)
        SetActive(number != 0);
    kivUbo::SetAttribute(code, number);
}

bool kivUiSystemButton::GetAttribute(unsigned long code, kivText& out)
{
    if (code == kEnabled)
    {
        out.Set(active ? "1" : "0");
        return true;
    }
    if (code != kDefaultAttribute)
        return kivUbo::GetAttribute(code, out);
    out.Set(isDefault ? "1" : isCancel ? "2" : "0");
    return true;
}

void* kivUiSystemButton::GetNativeContainerRef()
{
    return native.Get();
}

void kivUiSystemButton::SimulateHit()
{
    OnHit();
}

const unsigned long* kivUiSystemButton::GetGoodParents()
{
    return kGoodParents;
}

// Buttons of every kind are hit through "clicked"; other controls are not hit here.
void kivUiSystemButton::nativeInstallEventHandlers()
{
    if (GTK_IS_BUTTON(native.Get()))
        Connect("clicked", G_CALLBACK(OnClicked));
    Connect("key-press-event", G_CALLBACK(OnRawKey));
}

void kivUiSystemButton::AfterSystemControlCreate()
{
    kivUbo* above = GetParent();
    if (!above || !(isDefault || isCancel))
        return;
    // Only default and cancel buttons listen. The sender is remembered so that the removal goes to
    // the same object.
    above->NotificationAdd(kKeyDown, this, 0);
    keySender = above;
}

void kivUiSystemButton::SystemControlCreate()
{
    if (native.Exists() || !GetParent())
        return;
    if (!native.Put(NewNativeControl(), GetParent()->GetNativeContainerRef(), GetGloBounds()))
        return;
    // The starting value comes from initialValue, since SetValue ignores calls made before the
    // widget exists.
    value = std::clamp(initialValue, minimum, maximum);
    ShowValue();
}

GtkWidget* kivUiSystemButton::NewNativeControl()
{
    return gtk_button_new();
}

void kivUiSystemButton::ShowValue()
{
}

void kivUiSystemButton::OnNativeHit()
{
    OnBehaveHit();
}

const char* kivUiSystemButton::TextForDisplay()
{
    const char* text = GetText();
    // GTK takes only UTF-8, so text that is not valid is shown as empty.
    return g_utf8_validate(text, -1, nullptr) ? text : "";
}

void kivUiSystemButton::SetRange(int32_t newMinimum, int32_t newMaximum)
{
    minimum = newMinimum;
    // The maximum is never below the minimum, as std::clamp requires: SetRange(5, 2) gives 5 to 5.
    maximum = std::max(newMinimum, newMaximum);
}

void kivUiSystemButton::Connect(const char* signal, void (*handler)())
{
    // The object goes along as the handler's last argument, so handlers can be static functions
    // that cast it back.
    if (native.Exists())
        g_signal_connect(native.Get(), signal, handler, this);
}

// GTK's "clicked", on the UI thread. The object is held for the call: the hit may close it.
void kivUiSystemButton::OnClicked(GtkWidget*, void* object)
{
    auto* self = static_cast<kivUiSystemButton*>(object);
    self->Acquire();
    self->OnNativeHit();
    self->Release();
}

bool kivUiSystemButton::KeyHitsMe(unsigned long key) const
{
    if (isDefault)
        return key == kReturn || key == kEnter;
    return isCancel && key == kEscape;
}

void kivUiSystemButton::StopListeningToKeys()
{
    if (keySender)
        keySender->NotificationRemove(kKeyDown, this);
    keySender = nullptr;
}
