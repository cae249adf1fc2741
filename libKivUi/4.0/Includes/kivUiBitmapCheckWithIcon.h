#pragma once
#include "kivUiBitmapCheckBox.h"
#include "kivUiFaceIcons.h"

// A face check box ('iBci') with an icon centred over the face: 'IcOn' for the state a
// release gives or holds, 'IcOf' otherwise, 1 pixel above the centre; none unless both
// icons are there.
// Event-loop thread only.
class kivUiBitmapCheckWithIcon : public kivUiBitmapCheckBox
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    // 'IcOn', 'IcOf' name the icons; the codes also go on to the face image's.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapCheckBox::SetAttribute;

private:
    kivUiFaceIcons icons;
};
