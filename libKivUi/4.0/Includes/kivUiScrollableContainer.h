#pragma once
#include "kivUiContainer.h"

// A container ('iCos') whose content moves by a scroll offset: a child at (x, y) in
// the container's coordinates shows at (x - scroll x, y - scroll y) of its top-left.
// Every coordinate change between it and its parent goes through the offset, so the
// drawing and the hits of every descendant follow it; bitmaps and text boxes are also
// cut to the container. Commands 'scrX' and 'scrY' (p1 the offset) and 'scXY' (p2 a
// kivPoint*) scroll it. Event-loop thread only.
class kivUiScrollableContainer : public kivUiContainer
{
public:
    unsigned long GetName() const override;
    bool OnCommand(unsigned long command, unsigned long p1, void* p2) override;
    // The whole bounds, in the parent's coordinates; the children are not visited.
    void Invalidate() override;
    using kivUiContainer::Invalidate;
    // Visible is what lies inside the container once scrolled, and inside its ancestors.
    void ClipToVisible(kivRect& area) override;
    void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                     const kivText& content, const kivColor& colour) override;
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip) override;
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                    unsigned long mode, const kivColor& colour) override;
    void CopyAndAdaptToParent(const kivRect& in, kivRect& out) override;
    void CopyAndAdaptToMe(const kivRect& in, kivRect& out) override;
    void CopyAndAdaptToParent(const kivPoint& in, kivPoint& out) override;
    void CopyAndAdaptToMe(const kivPoint& in, kivPoint& out) override;

    const kivPoint& GetScroll() const { return scroll; }

private:
    // Both rectangles in the parent's coordinates, the clip cut to the container;
    // false when nothing of the clip is left.
    bool AdaptAndClip(const kivRect& area, const kivRect& clip, kivRect& areaUp, kivRect& clipUp);

    kivPoint scroll;
};
