/*
 * Answers false to CanClick whatever the image shows or its state.
 */
#include "Widgets/vokeUnclickableImage.h"

bool vokeUnclickableImage::CanClick()
{
    return false;
}
