#pragma once
#include "kivUiEventsBase.h"

// A native pane that holds native controls and draws the tree of its other children: a
// GtkFixed, inside a titled GtkFrame when 'Grup' is set (a group box, titled with the
// widget text). Its children, from the layout that 'chil' names, are placed in its own
// coordinates. Pointer events reach it through its window's routing, not from GTK.
// UI thread only.
class kivUiSystemContainer : public kivUiEventsBase
{
public:
    unsigned long GetName() const override;
    void Create() override;
    void Destroy() override;
    bool HasChilds() override;
    void OnTextChanged() override;
    // The GtkFixed that native children are placed in.
    void* GetNativeContainerRef() override;
    void* GetNativeWindowRef() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    void SetAttribute(unsigned long code, long value) override;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;

private:
    kivText childLayout;
    bool groupBox = false;
    GtkWidget* inner = nullptr; // weak: the GtkFixed, owned by the native control
};
