#pragma once
#include "kivUiBitmapRadio.h"
#include "kivUiFaceLabel.h"

// A face radio ('iBrs') with its text drawn over the face: font 'teFo' ('AB10'), colour
// 'tCon' (white) while neither pressed nor selected and 'tCof' (black) otherwise, offset
// 'teOx', 'teOy', alignment 'txAl'. Event-loop thread only.
class kivUiBitmapRadioWithText : public kivUiBitmapRadio
{
public:
    unsigned long GetName() const override;
    void OnUpdate(const kivRect& area) override;
    // The label's codes also go on to the face image's.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapRadio::SetAttribute;

private:
    kivUiFaceLabel label{kivCode("AB10"), kivColor(0, 0, 0, 255), kivColor(255, 255, 255, 255)};
};
