#pragma once
#include "kivUiBitmapImage.h"

// An image the mouse passes through to whatever lies under it: lamps and overlays.
class vokeUnclickableImage : public kivUiBitmapImage
{
public:
    bool CanClick() override;
};
