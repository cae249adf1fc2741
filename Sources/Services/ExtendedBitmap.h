#pragma once
#include "kivBitmap.h"

class kivPath;

namespace VokeriApplication
{
// A bitmap that can write itself as a JPEG file (its colour image; the transparency
// plane is not written). Main thread only.
class ExtendedBitmap : public kivBitmap
{
public:
    // Writes the file at the path; a file already there is replaced once the new one is
    // written whole, and stays as it was on failure. True, with "Image saved to:
    // <path>" on standard output, when it was written; false (and a line saying why)
    // without image or when the file cannot be written.
    bool Save(const kivPath& path);
};
}
