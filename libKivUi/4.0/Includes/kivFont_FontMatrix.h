#pragma once
#include "kivImageFont.h"
#include "kivFontMatrixGliph.h"

// A font of pre-rendered glyphs in an atlas image (fonts/fontmatrix_<id>.png) placed by a
// description (fonts/fontmatrix_<id>.xml) that gives every character up to 16 variants
// for sub-pixel pen positions and a fractional advance. Main thread only.
//
// Description:
//   <kiv><content><gliphsdisplacements>
//     <gliphcodestart>n</gliphcodestart> <gliphcodeend>n</gliphcodeend>
//     <inpixeloffsets>1..16</inpixeloffsets>   variants used per pixel
//     <gliphboxheight>n</gliphboxheight>
//     <elems>
//       <gliph><code>0..255</code><advance>decimal</advance>
//         <offset><index>0..15</index><copyarea>l,t,r,b</copyarea><boxpos>x,y</boxpos></offset>...
//       </gliph>...
//     </elems>
//   </gliphsdisplacements></content></kiv>
// Glyphs whose code and variants whose index lie outside their ranges are skipped; any
// other field that is not a number in range refuses the whole description.
class kivFont_FontMatrix : public kivImageFont
{
public:
    kivFont_FontMatrix();
    ~kivFont_FontMatrix() override;

    // Description and atlas; from a resource pack a missing atlas still loads the font
    // (it measures but draws nothing).
    bool Load(kivResources* resources, unsigned long id) override;
    // Reads the description; false, with the reason, when it is damaged (the glyphs are
    // left alone then).
    bool Parse(const kivText& description, kivText& error);

    // Every glyph's advance becomes width.
    void SetFixedWidth(int width) override;
    // kerning / 10 whole pixels (toward zero) after every glyph.
    void SetKerning(int kerning) override;

    const kivFontMatrixGliph& GetGliph(unsigned char ch) const { return gliphs[ch]; }
    long GetVariantsPerPixel() const { return variantsPerPixel; }

private:
    long Width(const kivText& text) const override;
    long GetLineHeight() override { return boxHeight; }
    void Place(unsigned long flags, const kivRect& box, const kivText& text, const GlyphDraw& draw) const override;

    kivFontMatrixGliph gliphs[256];
    long codeStart = 0;
    long codeEnd = 0;
    long boxHeight = 0;
    long variantsPerPixel = 1;
    long kerning = 0;
};
