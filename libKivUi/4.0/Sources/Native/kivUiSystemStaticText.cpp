/*
 * Shows fixed text in a GTK label with a chosen alignment, size and weight. Attributes are stored
 * first and then put on the label by ApplyStyle, which does nothing while there is no label;
 * Create therefore calls it again once the base class has done its part. The label is reached
 * through Label and not through native, so it may sit inside another widget.
 */
#include "kivUiSystemStaticText.h"

#include <gtk/gtk.h>

namespace
{
constexpr unsigned long kAlignment = kivCode("txAl");
constexpr unsigned long kSize = kivCode("teSi");
constexpr unsigned long kBold = kivCode("teBo");
}

unsigned long kivUiSystemStaticText::GetName() const
{
    return kivCode("iSst");
}

void kivUiSystemStaticText::Create()
{
    ResetAdditionalStylesAlign();
    kivUiSystemButton::Create();
    ApplyStyle();
}

void kivUiSystemStaticText::OnTextChanged()
{
    GtkWidget* label = Label();
    if (!label)
        return;
    // Set as plain text: markup characters appear as they are.
    gtk_label_set_text(GTK_LABEL(label), TextForDisplay());
    gtk_widget_queue_draw(label);
}

void kivUiSystemStaticText::SetAttribute(unsigned long code, long number)
{
    const int32_t stored = static_cast<int32_t>(number);
    if (code == kAlignment)
    {
        alignment = stored;
        ResetAdditionalStylesAlign();
    }
    else if (code == kSize)
        size = stored;
    else if (code == kBold)
        bold = stored;
    if (code == kAlignment || code == kSize || code == kBold)
        ApplyStyle();
    // The base class gets the attribute even when it was handled above.
    kivUiSystemButton::SetAttribute(code, number);
}

bool kivUiSystemStaticText::GetAttribute(unsigned long code, kivText& out)
{
    switch (code)
    {
    case kAlignment:
        out.Set(static_cast<long>(alignment));
        return true;
    case kSize:
        out.Set(static_cast<long>(size));
        return true;
    case kBold:
        out.Set(static_cast<long>(bold));
        return true;
    default:
        return kivUiSystemButton::GetAttribute(code, out);
    }
}

void kivUiSystemStaticText::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,enab,txAl,teSi,teBo");
}

void kivUiSystemStaticText::ResetAdditionalStylesAlign()
{
}

GtkWidget* kivUiSystemStaticText::NewNativeControl()
{
    return gtk_label_new(nullptr);
}

GtkWidget* kivUiSystemStaticText::Label()
{
    return native.Get();
}

void kivUiSystemStaticText::ApplyStyle()
{
    GtkWidget* label = Label();
    if (!label)
        return;
    const float x = HorizontalAlignment();
    gtk_label_set_xalign(GTK_LABEL(label), x);
    // The x alignment places the text as a block, while justification lines up its rows with each
    // other, so text of several lines needs both. Comparing floats exactly works because
    // HorizontalAlignment returns only 0, 0.5 or 1.
    gtk_label_set_justify(GTK_LABEL(label), x == 0   ? GTK_JUSTIFY_LEFT
                                            : x == 1 ? GTK_JUSTIFY_RIGHT
                                                     : GTK_JUSTIFY_CENTER);
    PangoAttrList* attributes = StyleAttributes();
    // A null list removes earlier styling. The label takes its own reference, so the one made here
    // is released below.
    gtk_label_set_attributes(GTK_LABEL(label), attributes);
    if (attributes)
        pango_attr_list_unref(attributes);
}

float kivUiSystemStaticText::HorizontalAlignment() const
{
    if (alignment == 0)
        return 0;
    return alignment == 1 ? 0.5f : 1;
}

PangoAttrList* kivUiSystemStaticText::StyleAttributes() const
{
    // With neither set, the label keeps the font of its theme.
    if (size == 0 && bold == 0)
        return nullptr;
    PangoAttrList* attributes = pango_attr_list_new();
    // Pango counts in 1024ths of a point, so a size of 12 becomes 12288. The list takes over the
    // attribute.
    if (size != 0)
        pango_attr_list_insert(attributes, pango_attr_size_new(size * PANGO_SCALE));
    if (bold != 0)
        pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    return attributes;
}
