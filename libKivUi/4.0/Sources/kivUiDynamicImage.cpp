/*
 * Shows one of two painted faces, released for value 0 and pressed for other values. Both painters
 * draw through this widget, and a change of value or text asks for a redraw.
 */
#include "kivUiDynamicImage.h"

namespace
{
constexpr unsigned long kReleasedPrefix = kivCode("un\0\0");
constexpr unsigned long kPressedPrefix = kivCode("pr\0\0");
}

kivUiDynamicImage::kivUiDynamicImage() : released(*this), pressed(*this)
{
}

void kivUiDynamicImage::OnUpdate(const kivRect& area)
{
    (appearance == 0 ? released : pressed).DynamicDraw(area);
    kivUbo::OnUpdate(area);
}

void kivUiDynamicImage::OnOpen()
{
    kivUbo::OnOpen();
    // Opening puts the widget back to the released face.
    SetValue(0);
}

void kivUiDynamicImage::OnTextChanged()
{
    Invalidate();
}

void kivUiDynamicImage::SetValue(long value)
{
    StoreAndRedraw(appearance, value);
}

long kivUiDynamicImage::GetValue()
{
    return appearance;
}

bool kivUiDynamicImage::SetAttribute(unsigned long code, const kivText& value)
{
    // The first two letters choose the painter, un or pr, and the painter reads the last two. A
    // code whose ending the painter refuses still reaches the base.
    const unsigned long prefix = code & 0xFFFF0000;
    if (prefix == kReleasedPrefix && released.SetAttribute(code, value))
        return true;
    if (prefix == kPressedPrefix && pressed.SetAttribute(code, value))
        return true;
    return kivUbo::SetAttribute(code, value);
}
