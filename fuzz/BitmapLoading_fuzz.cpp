// Feeds arbitrary bytes to bitmap loading, the way images arrive from resource packs and
// from the service: the first byte splits the rest into a picture and its transparency
// companion. A load must refuse (the bitmap as it was) or give a whole bitmap of an
// allowed size, never crash or read past the data.
#include "FuzzInput.h"
#include "kivBitmap.h"
#include "kivImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t split = 1 + (size - 1) * data[0] / 255;
    const FuzzBytes image(data + 1, split - 1);
    const FuzzBytes companion(data + split, size - split);
    const bool withCompanion = data[0] & 1;

    kivBitmap fresh;
    const bool loaded = fresh.Load(&image, withCompanion ? &companion : nullptr);
    FuzzCheck(loaded == fresh.HasImage() && loaded == fresh.HasAlpha());
    if (loaded)
    {
        const long pixels = static_cast<long>(fresh.GetSize().h) * fresh.GetSize().v;
        FuzzCheck(pixels > 0 && pixels <= kivImageDecoder::kMaxPixels);
        FuzzCheck(fresh.GetComposedSurface() != nullptr);
    }

    // Into an existing image: scaled to it, or the image left as it was.
    kivBitmap drawn;
    FuzzCheck(drawn.CreateBitmap(3, 2, false));
    const kivColor mark(1, 2, 3, 4);
    drawn.SetPixel(2, 1, &mark);
    if (!drawn.Load(&image, nullptr))
    {
        kivColor kept;
        drawn.GetPixel(2, 1, &kept);
        FuzzCheck(kept.red == 1 && kept.green == 2 && kept.blue == 3 && kept.alpha == 4);
    }
    FuzzCheck(drawn.GetSize().h == 3 && drawn.GetSize().v == 2);
    return 0;
}
