#pragma once

class kivBitmap;
class kivUbo;

namespace VokeriApplication
{
// An image item of a window that shows a cached picture (a user's, a channel's icon):
// the picture as its face when there is one, the item hidden otherwise.
class PictureItem
{
public:
    static void Show(kivUbo& item, kivBitmap* picture);
};
}
