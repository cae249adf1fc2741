#pragma once
#include "kivUiSystemButton.h"

#include <cstdint>

// A native label showing the widget text, aligned by 'txAl' (0 left, 1 centred, other
// values right), in the point size 'teSi' (0: the theme's) and bold when 'teBo' is not 0.
class kivUiSystemStaticText : public kivUiSystemButton
{
public:
    unsigned long GetName() const override;
    void Create() override;
    void OnTextChanged() override;
    void SetAttribute(unsigned long code, long value) override;
    using kivUiSystemButton::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;

    // A hook for the kinds that derive alignment from their own state; nothing here.
    virtual void ResetAdditionalStylesAlign();

protected:
    GtkWidget* NewNativeControl() override;
    // The label that shows the text and takes the style; null without a control.
    virtual GtkWidget* Label();
    // Applies alignment, size and boldness to the control.
    virtual void ApplyStyle();
    // Alignment as a GTK fraction: 0 left, 0.5 centred, 1 right.
    float HorizontalAlignment() const;
    // Size and boldness as Pango attributes (to unreference); null when neither is set.
    struct _PangoAttrList* StyleAttributes() const;

private:
    int32_t alignment = 0;
    int32_t size = 0;
    int32_t bold = 0;
};
