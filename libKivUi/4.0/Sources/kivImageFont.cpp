/*
 * Draws and measures text whose glyphs are cut from one image. Place does the layout and hands
 * pairs of source and destination rectangles to a callback, which copies that part of the image to
 * the target, so both kinds of target share the same layout. Widths come from the text alone;
 * target and flags play no part.
 */
#include "kivImageFont.h"

#include "kivBitmap.h"
#include "kivUbo.h"

kivImageFont::~kivImageFont() = default;

void kivImageFont::DrawTextBox(kivUbo* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                               const kivText& text, const kivColor& colour)
{
    if (!image)
        return;
    Place(flags, box, text, [&](const kivRect& source, const kivRect& destination) {
        target->DrawBitmap(image.get(), source, destination, clip, kivCode("blen"), colour);
    });
}

void kivImageFont::DrawTextBox(kivBitmap* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                               const kivText& text, const kivColor& colour)
{
    if (!image)
        return;
    Place(flags, box, text, [&](const kivRect& source, const kivRect& destination) {
        target->CopyBlendColorized(image.get(), &source, &destination, &clip, colour);
    });
}

long kivImageFont::GetTextWidth(kivUbo*, unsigned long, const kivText& text)
{
    return Width(text);
}

long kivImageFont::GetTextWidth(kivBitmap*, unsigned long, const kivText& text)
{
    return Width(text);
}
