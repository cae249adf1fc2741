/*
 * Runs a GTK radio button that can also be shown as off, by grouping it with a partner button that
 * this object owns.
 */
#include "kivUiSystemRadio.h"

#include "kivUiBehave_radio.h"

#include <gtk/gtk.h>

kivUiSystemRadio::~kivUiSystemRadio()
{
    if (offPartner)
        g_object_unref(offPartner);
}

unsigned long kivUiSystemRadio::GetName() const
{
    return kivCode("iSrd");
}

kivUiBehaviour* kivUiSystemRadio::NewBehaviour()
{
    return new kivUiBehave_radio;
}

void kivUiSystemRadio::Destroy()
{
    kivUiSystemButton::Destroy();
    if (offPartner)
        g_object_unref(offPartner);
    // Cleared so that the destructor does not release the partner again.
    offPartner = nullptr;
}

void kivUiSystemRadio::EnumerateAttributeNames(kivText& out)
{
    out.Set("fagr,fain,visi");
}

GtkWidget* kivUiSystemRadio::NewNativeControl()
{
    if (offPartner)
        g_object_unref(offPartner);
    offPartner = gtk_radio_button_new(nullptr);
    // Turns the new widget's floating reference into one owned here.
    g_object_ref_sink(offPartner);
    return gtk_radio_button_new_from_widget(GTK_RADIO_BUTTON(offPartner));
}

void kivUiSystemRadio::ShowValue()
{
    GtkWidget* control = native.Get();
    if (!control || !offPartner)
        return;
    // A GTK radio group keeps one button on, so showing 0 means switching the partner on.
    GtkWidget* on = value != 0 ? control : offPartner;
    Quietly([&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(on), TRUE); });
}

void kivUiSystemRadio::OnNativeHit()
{
    // GTK has already switched the pressed button, so the stored value is shown again before the
    // hit is handled.
    ShowValue();
    kivUiSystemButton::OnNativeHit();
}
