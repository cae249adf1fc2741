#pragma once
#include "kivFont.h"

#include <functional>
#include <memory>

// A font whose glyphs are cut out of an image and painted in the text colour by their
// brightness: the strip and matrix fonts. A kind places the glyphs; drawing and measuring
// are the same for both. Main thread only.
class kivImageFont : public kivFont
{
public:
    ~kivImageFont() override;

    // Each glyph through the object's DrawBitmap in mode 'blen'.
    void DrawTextBox(kivUbo* target, unsigned long flags, const kivRect& box, const kivRect& clip, const kivText& text,
                     const kivColor& colour) final;
    // Each glyph with the bitmap's CopyBlendColorized.
    void DrawTextBox(kivBitmap* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                     const kivText& text, const kivColor& colour) final;
    long GetTextWidth(kivUbo* target, unsigned long flags, const kivText& text) final;
    long GetTextWidth(kivBitmap* target, unsigned long flags, const kivText& text) final;

protected:
    // Source rectangle in the image, destination in the target.
    using GlyphDraw = std::function<void(const kivRect& source, const kivRect& destination)>;

    virtual long Width(const kivText& text) const = 0;
    // Calls draw for every glyph of the text placed in the box (only with an image).
    virtual void Place(unsigned long flags, const kivRect& box, const kivText& text, const GlyphDraw& draw) const = 0;

    std::unique_ptr<kivBitmap> image;
};
