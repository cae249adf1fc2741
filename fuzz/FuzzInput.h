#pragma once
// What the framework's fuzz targets share: the input as a file's bytes (not copied, not
// owned), and a check that stops the run when a result breaks its promise.
#include "kivFileDump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class FuzzBytes : public kivFileDump
{
public:
    FuzzBytes(const uint8_t* data, size_t size) { SetData(const_cast<uint8_t*>(data), size, false); }
};

inline void FuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}
