#pragma once
#include "kivUbo.h"
#include "kivUiNativeControl.h"

#include <cstdint>

// A native GTK push button in a kivUbo, and the base of the other native controls: it
// makes the control in its parent's native container (the GtkFixed that the parent's
// GetNativeContainerRef answers), keeps its place, visibility, activity, title and value
// in step with the object, and turns the control's hit into the framework's hit chain.
// The control draws itself and tracks the mouse. A default button is hit by Return or
// Enter, a cancel button by Escape, given to its parent while it is active. Without a
// control (before Create, after Destroy) every operation on it does nothing and values
// read 0. UI thread only.
class kivUiSystemButton : public kivUbo
{
public:
    kivUiSystemButton();
    ~kivUiSystemButton() override;

    unsigned long GetName() const override;
    void Exit() override;
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override;
    void Create() override;
    void Destroy() override;
    void SetBounds(const kivRect& newBounds) override;
    using kivUbo::SetBounds;
    // The whole control redraws.
    void Invalidate(const kivRect& area) override;
    using kivUbo::Invalidate;
    void SetActive(bool active) override;
    bool IsActive() override;
    void OnUpdate(const kivRect& area) override;
    void OnMouseDown(const kivPoint& point) override;
    void OnTextChanged() override;
    void OnVisibleChanged() override;
    // The control value, kept within the control's minimum and maximum.
    void SetValue(long value) override;
    long GetValue() override;
    // 'defa': 1 the default button, 2 the cancel button, anything else neither;
    // 'enab': active when not 0.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    void SetAttribute(unsigned long code, long value) override;
    bool GetAttribute(unsigned long code, kivText& out) override;
    // The control itself.
    void* GetNativeContainerRef() override;
    // A hit at once, without a pressed look.
    void SimulateHit() override;
    const unsigned long* GetGoodParents() override;

    // The steps of Create.
    virtual void nativeInstallEventHandlers();
    virtual void AfterSystemControlCreate();
    virtual void SystemControlCreate();

protected:
    // The new GTK control of the kind, not yet placed.
    virtual GtkWidget* NewNativeControl();
    // Shows the control value on the control.
    virtual void ShowValue();
    // The control was hit by the user.
    virtual void OnNativeHit();
    // A text for GTK: the widget text when it is UTF-8, else empty.
    const char* TextForDisplay();
    void SetRange(int32_t newMinimum, int32_t newMaximum);
    // Runs the change with the object's own handlers on the control blocked.
    template <typename Change>
    void Quietly(Change change)
    {
        native.BlockHandlersOf(this);
        change();
        native.UnblockHandlersOf(this);
    }
    // Connects a GTK signal of the control to a handler whose data is this object.
    void Connect(const char* signal, void (*handler)());

    kivUiNativeControl native;
    int32_t initialValue = 0;
    int32_t minimum = 0;
    int32_t maximum = 1000;
    int32_t value = 0; // the control value, meaningful while the control exists

private:
    static void OnClicked(GtkWidget* control, void* object);
    bool KeyHitsMe(unsigned long key) const;
    void StopListeningToKeys();

    bool isDefault = false;
    bool isCancel = false;
    bool active = true;
    // The parent whose 'kedo' this button listens to, until Destroy: a parent exits its
    // children before it goes.
    kivUbo* keySender = nullptr;
};
