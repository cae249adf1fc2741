#pragma once
#include "kivColor.h"
#include "kivUiTextLayouts.h"
#include "kivUiTextMasks.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

class kivBitmap;
class kivRect;
class kivText;

// Text in one system font through Pango: measured, drawn as one line or wrapped lines on
// the Cairo context of a native draw, or wrapped inside a box into a bitmap. Texts that are not
// UTF-8 are read as Latin-1. The size is in pixels (points at 72 dots per inch); a family
// the system does not have falls back to its default font. Boxes keep the masks of the
// texts they rendered (kivUiTextMasks), and every text keeps its layout a while
// (kivUiTextLayouts). UI thread only.
class kivUiTextPainter
{
public:
    kivUiTextPainter(const kivText& family, long size, bool bold, bool italic);
    ~kivUiTextPainter();
    kivUiTextPainter(const kivUiTextPainter&) = delete;
    kivUiTextPainter& operator=(const kivUiTextPainter&) = delete;

    // The width in pixels of the text as one line.
    long Width(const kivText& text) const;
    // The height in pixels of one line: the font's ascent and descent.
    long LineHeight() const;
    // One line with its baseline starting at (x, baseline), only inside the clip.
    void Line(cairo_t* context, long x, long baseline, const kivRect& clip, const kivText& text,
              const kivColor& colour) const;
    // Whether the text takes more than one line in a box this wide: it holds a line
    // break or is wider.
    bool NeedsLines(const kivText& text, long width) const;
    // Lines wrapped at the box's width, the first with its baseline at `baseline`,
    // aligned as in Box; only inside both the box and the clip.
    void Lines(cairo_t* context, const kivRect& box, long baseline, const kivRect& clip, unsigned long alignment,
               const kivText& text, const kivColor& colour) const;
    // Lines wrapped at the box's width from the box's top, aligned by alignment (1 centred,
    // 2 right, any other left); only the part inside both the box and the clip is painted.
    void Box(kivBitmap& target, const kivRect& box, const kivRect& clip, unsigned long alignment, const kivText& text,
             const kivColor& colour);

private:
    // Null for a text that cannot be read; the caller owns it.
    PangoLayout* NewLayout(const kivText& text) const;
    // The text as one paragraph, kept in layouts; null for a text that cannot be read.
    PangoLayout* LineLayout(const kivText& text) const;
    // The text wrapped at the width, kept in layouts; null for a text that cannot be read.
    PangoLayout* WrappedLayout(const kivText& text, long width, unsigned long alignment) const;
    // Paints the layout with its first baseline at (x, baseline), inside the clip.
    static void Show(cairo_t* context, PangoLayout* layout, long x, long baseline, const kivRect& clip,
                     const kivColor& colour);
    // The text white on black, wrapped in the box, over the inked part of the box's part
    // shown; null for a text that cannot be read.
    std::unique_ptr<kivUiTextMask> NewMask(const kivRect& box, const kivRect& part, unsigned long alignment,
                                           const kivText& text) const;
    // The inked part (in the part's coordinates) of the laid-out text into `into`, in
    // pixels `scale` times as fine (2 for a target that draws at twice the size too).
    bool RenderInk(kivBitmap& into, PangoLayout* layout, const kivRect& box, const kivRect& part, const kivRect& inked,
                   int scale) const;

    PangoFontDescription* font;
    // One for all layouts: a context of its own for each would look its fonts up again.
    PangoContext* pangoContext;
    kivUiTextMasks masks;
    // Measuring and drawing do not change what the painter shows: a const painter keeps
    // layouts too.
    mutable kivUiTextLayouts layouts;
};
