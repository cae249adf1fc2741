#pragma once
#include "kivImageFont.h"
#include "kivRect.h"

// A font whose 256 glyphs stand side by side in one image (fonts/fontstrip_<id>.png),
// each painted in the text colour by its brightness. Main thread only.
//
// Image layout (W x H pixels, H at least 5):
//   rows 0 .. H-5    the glyphs; glyph height = H - 4
//   row  H-2         markers: dark pixels (blue byte < 128) between the glyph cells:
//                    marker, cell of character 0, marker, cell of character 1, ...,
//                    cell of character 255, marker (257 marker runs in all)
// A cell is the bright run between two marker runs, less its first pixel.
class kivFont_FontStrip : public kivImageFont
{
public:
    kivFont_FontStrip();
    ~kivFont_FontStrip() override;

    bool Load(kivResources* resources, unsigned long id) override;
    // Cuts the glyphs out of the decoded strip image; false, with the reason, when its
    // markers do not give 256 cells. The tables are left alone then.
    bool Scan(kivBitmap& strip, kivText& error);

    // 0 proportional; n > 0 every glyph advances n; n < 0 every glyph but '.' advances -n.
    void SetFixedWidth(int width) override;
    // Pixels added after every glyph.
    void SetKerning(int kerning) override;

    const kivRect& GetGlyphBox(unsigned char ch) const { return boxes[ch]; }
    long GetGlyphWidth(unsigned char ch) const { return widths[ch]; }
    long GetGlyphHeight() const { return glyphHeight; }

private:
    long Advance(unsigned char ch) const;
    long Width(const kivText& text) const override;
    long GetLineHeight() override { return glyphHeight; }
    void Place(unsigned long flags, const kivRect& box, const kivText& text, const GlyphDraw& draw) const override;

    kivRect boxes[256];
    long widths[256] = {};
    long glyphHeight = 0;
    long kerning = 0;
    long fixedWidth = 0;
};
