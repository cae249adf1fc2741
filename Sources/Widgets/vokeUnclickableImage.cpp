#include "vokeUnclickableImage.h"

bool vokeUnclickableImage::CanClick()
{
    return false;
}
