/*
 * Sets the new image before showing the item; for a null picture the old image stays and the item
 * is only hidden.
 */
#include "Windows/PictureItem.h"

#include "kivUbo.h"

namespace VokeriApplication
{
void PictureItem::Show(kivUbo& item, kivBitmap* picture)
{
    if (picture)
    {
        item.SetAttributeImage(kivCode("irOf"), picture);
        item.Invalidate();
    }
    item.SetVisible(picture != nullptr, true);
}
}
