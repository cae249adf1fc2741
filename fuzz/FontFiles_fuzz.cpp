// Feeds arbitrary bytes to the readers of font files, the way they arrive in resource
// folders and packs: the first byte picks the kind, the rest is the file. A strip image
// is decoded and scanned, a matrix or system font description parsed. Each must refuse
// the file or give glyph tables that stay inside their image and ranges, never crash or
// read past the data.
#include "FuzzInput.h"
#include "kivBitmap.h"
#include "kivFont_FontMatrix.h"
#include "kivFont_FontStrip.h"
#include "kivFont_FontSystem.h"
#include "kivText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{

// Every byte once, then a few again.
kivText AllCharacters()
{
    kivText text;
    for (int ch = 1; ch < 256; ++ch)
        text.AddChar(static_cast<char>(ch));
    return text.Add("Hello, 12.5");
}

void Strip(const FuzzBytes& file)
{
    kivBitmap image;
    if (!image.Load(&file, nullptr))
        return;
    kivFont_FontStrip font;
    kivText error;
    if (!font.Scan(image, error))
    {
        FuzzCheck(!error.IsEmpty());
        return;
    }
    const kivRect& whole = image.GetRect();
    for (int ch = 0; ch < 256; ++ch)
    {
        const auto glyph = static_cast<unsigned char>(ch);
        const kivRect& box = font.GetGlyphBox(glyph);
        FuzzCheck(box.left >= 0 && box.right <= whole.right && box.width() == font.GetGlyphWidth(glyph));
        FuzzCheck(font.GetGlyphWidth(glyph) >= 1);
    }
    FuzzCheck(font.GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, AllCharacters()) > 0);
}

void Matrix(const kivText& description)
{
    auto font = std::make_unique<kivFont_FontMatrix>();
    kivText error;
    if (!font->Parse(description, error))
    {
        FuzzCheck(!error.IsEmpty());
        return;
    }
    FuzzCheck(font->GetVariantsPerPixel() >= 1 && font->GetVariantsPerPixel() <= kivFontMatrixGliph::kVariants);
    for (int ch = 0; ch < 256; ++ch)
    {
        const kivFontMatrixGliph& gliph = font->GetGliph(static_cast<unsigned char>(ch));
        FuzzCheck(std::isfinite(gliph.advance) && std::fabs(gliph.advance) <= kivFontMatrixGliph::kLimit);
        for (const kivFontMatrixGliphOffset& variant : gliph.variants)
            FuzzCheck(variant.copyArea.width() >= 0 && variant.copyArea.height() >= 0);
    }
    font->SetKerning(-150);
    font->GetTextWidth(static_cast<kivBitmap*>(nullptr), 1, AllCharacters());
}

void System(const kivText& description)
{
    kivFont_FontSystem font;
    kivText error;
    if (font.Parse(description, error))
        FuzzCheck(font.GetSize() >= 1 && font.GetSize() <= 1000);
    else
        FuzzCheck(!error.IsEmpty());
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const FuzzBytes file(data + 1, size - 1);
    kivText text;
    text.SetRaw(static_cast<long>(size - 1), reinterpret_cast<const char*>(data + 1));
    switch (data[0] % 3)
    {
    case 0:
        Strip(file);
        break;
    case 1:
        Matrix(text);
        break;
    default:
        System(text);
        break;
    }
    return 0;
}
