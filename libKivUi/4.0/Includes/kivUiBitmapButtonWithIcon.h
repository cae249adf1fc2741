#pragma once
#include "kivUiBitmapButton.h"
#include "kivUiFaceIcons.h"

// A face push button ('iBbi') with an icon centred over the face: 'IcOn' while pressed,
// 'IcOf' otherwise.
// Event-loop thread only.
class kivUiBitmapButtonWithIcon : public kivUiBitmapButton
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    // 'IcOn', 'IcOf' name the icons; the codes also go on to the face image's.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapButton::SetAttribute;

private:
    kivUiFaceIcons icons;
};
