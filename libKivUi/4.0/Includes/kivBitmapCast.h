#pragma once
#include "kivBitmap.h"
#include "kivText.h"

// One entry of the named bitmap cache: the name an image was asked for (exact bytes),
// how often it was handed out, and the bitmap itself, which the entry owns. The entry's
// own raster is not used.
class kivBitmapCast : public kivBitmap
{
public:
    kivBitmapCast() = default;
    ~kivBitmapCast() override;

    // Takes the bitmap over; the use count becomes 1.
    void Keep(const char* name, kivBitmap* bitmap);
    void CountUse() { ++useCount; }

    const kivText& GetCastName() const { return name; }
    int32_t GetUseCount() const { return useCount; }
    kivBitmap* GetBitmap() const { return bitmap; }

private:
    kivText name;
    // Counts hand-outs; nothing ever lowers it.
    int32_t useCount = 0;
    kivBitmap* bitmap = nullptr;
};
