/*
 * Hosts child objects in a GtkFixed, which sits inside a GtkFrame when the container is a group
 * box. Create puts the outer widget into the parent's GtkFixed and then loads the children from a
 * layout, if one is named. The outer widget is the native control, while children are given the
 * inner one to live in. The group box and layout attributes take effect in Create, so they must be
 * set before it.
 */
#include "kivUiSystemContainer.h"

#include "kivUiFixedLayout.h"

#include <gtk/gtk.h>

namespace
{
constexpr unsigned long kGroupBox = kivCode("Grup");
constexpr unsigned long kChildLayout = kivCode("chil");
}

unsigned long kivUiSystemContainer::GetName() const
{
    return kivCode("iSco");
}

void kivUiSystemContainer::Create()
{
    if (GetNativeControlRef() || !GetParent())
        return;
    auto* holder = static_cast<GtkWidget*>(GetParent()->GetNativeContainerRef());
    if (!holder || !GTK_IS_FIXED(holder))
        return;
    GtkWidget* fixed = kivUiFixedLayout::New(true);
    GtkWidget* outer = fixed;
    if (groupBox)
    {
        outer = gtk_frame_new(nullptr);
        gtk_container_add(GTK_CONTAINER(outer), fixed);
    }
    inner = fixed;
    // GTK may destroy the widget first; the weak pointer then sets inner to null.
    g_object_add_weak_pointer(G_OBJECT(inner), reinterpret_cast<gpointer*>(&inner));
    // The window's show-all must not show a hidden pane or its hidden controls.
    gtk_widget_set_no_show_all(outer, TRUE);
    // The outer widget keeps show-all from reaching its content, so the inner one is shown by
    // itself.
    gtk_widget_show(fixed);
    gtk_fixed_put(GTK_FIXED(holder), outer, GetGloBounds().left, GetGloBounds().top);
    SetNativeControl(outer);
    InstallUserPanelCallbacks();
    OnTextChanged();
    // Children come last because they ask for inner as their native container.
    if (!childLayout.IsEmpty())
        SetupChildsFromFile(childLayout.c_text());
}

void kivUiSystemContainer::Destroy()
{
    GtkWidget* control = GetNativeControlRef();
    RemoveEventHandlers();
    RemoveUserPanelCallbacks();
    // The registration holds the address of this member and must end before the object does.
    if (inner)
        g_object_remove_weak_pointer(G_OBJECT(inner), reinterpret_cast<gpointer*>(&inner));
    inner = nullptr;
    if (control)
        gtk_widget_destroy(control);
    kivUiEventsBase::Destroy();
}

bool kivUiSystemContainer::HasChilds()
{
    return true;
}

void kivUiSystemContainer::OnTextChanged()
{
    GtkWidget* control = GetNativeControlRef();
    if (!control || !GTK_IS_FRAME(control))
        return;
    const char* title = GetText();
    // An empty title or one that is not UTF-8 gives null, which removes the frame's label.
    const bool shown = *title && g_utf8_validate(title, -1, nullptr);
    gtk_frame_set_label(GTK_FRAME(control), shown ? title : nullptr);
}

void* kivUiSystemContainer::GetNativeContainerRef()
{
    return inner;
}

void* kivUiSystemContainer::GetNativeWindowRef()
{
    return GetParent() ? GetParent()->GetNativeWindowRef() : nullptr;
}

bool kivUiSystemContainer::SetAttribute(unsigned long code, const kivText& value)
{
    if (code != kChildLayout)
        return kivUiEventsBase::SetAttribute(code, value);
    childLayout.Set(value);
    return true;
}

void kivUiSystemContainer::SetAttribute(unsigned long code, long value)
{
    if (code == kGroupBox)
        groupBox = value != 0;
    kivUiEventsBase::SetAttribute(code, value);
}

bool kivUiSystemContainer::GetAttribute(unsigned long code, kivText& out)
{
    if (code == kGroupBox)
    {
        out.Set(groupBox ? "1" : "0");
        return true;
    }
    if (code == kChildLayout)
    {
        out.Set(childLayout);
        return true;
    }
    return kivUiEventsBase::GetAttribute(code, out);
}

void kivUiSystemContainer::EnumerateAttributeNames(kivText& out)
{
    out.Set("chil,visi,enab,Grup");
}
