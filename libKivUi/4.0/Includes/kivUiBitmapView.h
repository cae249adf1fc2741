#pragma once
#include "kivUbo.h"

// A drawing surface ('iBvw'): an object that owns an off-screen bitmap of its own size
// and turns every drawing operation that reaches it into drawing on that bitmap, in its
// own coordinates. It copies nothing to its parent: its picture reaches the screen
// through whoever reads getViewBitmap. Without a bitmap (the factory made none) every
// drawing operation does nothing. Text boxes paint with the resources' font list.
// Event-loop thread only.
class kivUiBitmapView : public kivUbo
{
public:
    // A drawing surface: GetWidestDrawable of every descendant stops here.
    kivUiBitmapView();

    unsigned long GetName() const override;
    // Deletes the bitmap, then the tree's Exit.
    void Exit() override;
    // The bitmap from the application's factory ('GrUi', 'iBmp'), at the bounds' size.
    void Create() override;
    // Another size re-creates the bitmap (its picture is lost) before the tree's SetBounds.
    void SetBounds(const kivRect& newBounds) override;
    using kivUbo::SetBounds;
    const unsigned long* GetGoodParents() override;

    void DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour) override;
    void DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth) override;
    void DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour,
                  long lineWidth) override;
    void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                     const kivText& content, const kivColor& colour) override;
    // 0 x 0: no font measures yet.
    void MeasureText(unsigned long font, unsigned long flags, const kivText& content, kivPoint& size) override;
    // The clip is not used.
    void DrawArc(const kivRect& area, const kivRect& clip, const kivColor& colour, long startAngle,
                 long arcAngle) override;
    // The source and destination cut to the clip; nothing when the clip misses it.
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip) override;
    // Only mode 'blen' draws: the source's brightness lays the colour on the bitmap.
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                    unsigned long mode, const kivColor& colour) override;
    void DrawPrimitive(kivGraphicPrimitive* primitive) override;

    // The off-screen bitmap (owned here); null before Create or without a factory bitmap.
    virtual kivBitmap* getViewBitmap();

protected:
    // On a display of two device pixels a pixel, gives the bitmap a blank fine rendition
    // when it has none (a drawing it could not mirror dropped it, or it is new); true
    // then: everything must be drawn again for the window to show it.
    bool RestoreFineRendition();

private:
    void CreateViewBitmap(const kivRect& area);

    kivBitmap* viewBitmap = nullptr; // owned
};
