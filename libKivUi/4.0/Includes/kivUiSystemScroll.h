#pragma once
#include "kivUiSystemButton.h"

typedef struct _GtkWidget GtkWidget;

// A native scroll bar, vertical, or horizontal when it is wider than high. Its range is
// 'min_' .. 'max_'; the arrows step it by 1, the page area by a tenth of the range, the
// wheel by 10 a step; every change made by the user, and every move of the thumb, is a hit.
class kivUiSystemScroll : public kivUiSystemButton
{
public:
    unsigned long GetName() const override;
    void Create() override;
    void AfterSystemControlCreate() override;
    void nativeInstallEventHandlers() override;
    void OnMouseWheel(const kivPoint& point, long delta) override;
    void SetAttribute(unsigned long code, long value) override;
    using kivUiSystemButton::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;

protected:
    GtkWidget* NewNativeControl() override;
    void ShowValue() override;

private:
    struct Callbacks; // GTK's entry points, in the source file
    // The user's change by the part pressed; proposed is where GTK put the thumb.
    void ChangeBy(int scroll, double proposed);
    // The new value, kept in range; a hit when it differs from the current one.
    void MoveTo(long proposed);
    void ApplyRange();

    long scrollMinimum = 0, scrollMaximum = 0;
};
