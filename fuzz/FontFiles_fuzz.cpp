// Feeds arbitrary bytes to the readers of font files, the way they arrive in resource
// folders and packs: the first byte picks the kind, the rest is the file. A strip image
// is decoded and scanned, a matrix or system font description parsed. Each must refuse
// the file or give glyph tables that stay inside their image and ranges, never crash or
// read past the data. The image fonts then place and draw every glyph into a small
// bitmap, in each alignment and partly outside it (the matrix font over an atlas of its
// own, which its copy areas may miss); the system font's drawing goes through
// fontconfig's process-long caches, not through anything read here.
#include "FuzzInput.h"
#include "kivBitmap.h"
#include "kivColor.h"
#include "kivFont_FontMatrix.h"
#include "kivFont_FontStrip.h"
#include "kivFont_FontSystem.h"
#include "kivText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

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

// An image font that is given its image, as loading it from the resources would.
template <class Font>
class Drawable : public Font
{
public:
    void SetImage(std::unique_ptr<kivBitmap> picture) { this->image = std::move(picture); }
};

void Draw(kivImageFont& font)
{
    kivBitmap target;
    if (!target.CreateBitmap(40, 12, true))
        std::abort();
    const kivRect clip(0, 0, 40, 12);
    for (unsigned long alignment = 0; alignment < 3; ++alignment)
        for (const kivRect& box : {kivRect(0, 0, 40, 12), kivRect(-7, -5, 25, 20), kivRect(30, 8, 90, 9)})
            font.DrawTextBox(&target, alignment, box, clip, AllCharacters(), kivColor(200, 100, 50, 255));
}

void Strip(const FuzzBytes& file)
{
    auto image = std::make_unique<kivBitmap>();
    if (!image->Load(&file, nullptr))
        return;
    Drawable<kivFont_FontStrip> font;
    kivText error;
    if (!font.Scan(*image, error))
    {
        FuzzCheck(!error.IsEmpty());
        return;
    }
    const kivRect whole = image->GetRect();
    for (int ch = 0; ch < 256; ++ch)
    {
        const auto glyph = static_cast<unsigned char>(ch);
        const kivRect& box = font.GetGlyphBox(glyph);
        FuzzCheck(box.left >= 0 && box.right <= whole.right && box.width() == font.GetGlyphWidth(glyph));
        FuzzCheck(font.GetGlyphWidth(glyph) >= 1);
    }
    FuzzCheck(font.GetTextWidth(static_cast<kivBitmap*>(nullptr), 0, AllCharacters()) > 0);
    font.SetImage(std::move(image));
    Draw(font);
}

void Matrix(const kivText& description)
{
    auto font = std::make_unique<Drawable<kivFont_FontMatrix>>();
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
    auto atlas = std::make_unique<kivBitmap>();
    if (!atlas->CreateBitmap(16, 16, true))
        std::abort();
    font->SetImage(std::move(atlas));
    Draw(*font);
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
