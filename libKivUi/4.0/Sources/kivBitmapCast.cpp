/*
 * Ties a bitmap to its name and use count, and deletes it on destruction.
 */
#include "kivBitmapCast.h"

kivBitmapCast::~kivBitmapCast()
{
    delete bitmap;
}

void kivBitmapCast::Keep(const char* castName, kivBitmap* kept)
{
    name.Set(castName);
    useCount = 1;
    bitmap = kept;
}
