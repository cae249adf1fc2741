/*
 * Gives a widget its own bitmap and sends its drawing calls there instead of to the parent. Create
 * obtains the bitmap from the object factory, SetBounds makes its image anew when the size
 * changes, and Exit deletes it. While there is no bitmap the drawing calls do nothing. On a
 * display with a scale factor of 2 or more the bitmap also gets a rendition of twice the size.
 */
#include "kivUiBitmapView.h"

#include "kivBitmap.h"
#include "kivFonts.h"
#include "kivUiDisplay.h"

#include <memory>

namespace
{
constexpr unsigned long kBlend = kivCode("blen");

// The 0 marks the end of the list, since callers get a bare pointer without a length.
const unsigned long kGoodParents[] = {kivCode("iWin"), kivCode("iSco"), kivCode("iBco"), kivCode("iCon"), 0};

// The parts of source and destination under the clip; false when the clip misses it.
bool ClipCopy(const kivRect& source, const kivRect& destination, const kivRect& clip, kivRect& sourceOut,
              kivRect& destinationOut)
{
    if (!clip.intersects(destination))
        return false;
    sourceOut.copy(source);
    destinationOut.copy(destination);
    if (clip.contains(destination))
        return true;
    // At equal sizes one source pixel stands for one destination pixel, so both rectangles can be
    // cut by the same amounts without any scaling.
    if (source.width() == destination.width() && source.height() == destination.height())
    {
        clip.clipToDestination(sourceOut, destinationOut);
        return true;
    }
    // A scaled copy: the source loses the share of itself that the clip takes from the
    // destination, so the part that remains lands where the whole copy would put it.
    destinationOut.IntersectWith(clip);
    // With a source 100 wide starting at 10 and a destination 200 wide, a cut 50 into the
    // destination falls at 10 + 50 * 100 / 200 = 35 in the source. Multiplying before dividing
    // matters: 100 / 200 alone would be 0 in whole numbers.
    const auto across = [](long from, long offset, long sourceSide, long destinationSide) {
        return from + offset * sourceSide / destinationSide;
    };
    sourceOut.left = across(source.left, destinationOut.left - destination.left, source.width(), destination.width());
    sourceOut.right = across(source.left, destinationOut.right - destination.left, source.width(), destination.width());
    sourceOut.top = across(source.top, destinationOut.top - destination.top, source.height(), destination.height());
    sourceOut.bottom =
        across(source.top, destinationOut.bottom - destination.top, source.height(), destination.height());
    // Rounding down can leave a side of 0, and there is then no source area to copy.
    return sourceOut.width() > 0 && sourceOut.height() > 0;
}
}

kivUiBitmapView::kivUiBitmapView()
{
    SetDrawableSurface(true);
}

unsigned long kivUiBitmapView::GetName() const
{
    return kivCode("iBvw");
}

void kivUiBitmapView::Exit()
{
    delete viewBitmap;
    // Cleared so that drawing calls after Exit, and a second Exit, find no bitmap instead of a
    // deleted one.
    viewBitmap = nullptr;
    kivUbo::Exit();
}

void kivUiBitmapView::Create()
{
    kivObject* made = OnNewObject(kivCode("GrUi"), kivCode("iBmp"), 0);
    // The factory returns a general object. If it is something other than a bitmap it is deleted
    // here and the view goes on without one; deleting a null result does nothing.
    viewBitmap = dynamic_cast<kivBitmap*>(made);
    if (!viewBitmap)
        delete made;
    else
        CreateViewBitmap(GetLocBounds());
    kivUbo::Create();
}

void kivUiBitmapView::SetBounds(const kivRect& newBounds)
{
    // The old size must be compared before the base takes the new bounds. A plain move keeps the
    // bitmap and what is drawn in it; a new size makes an image whose own origin is 0, 0, wherever
    // the widget stands.
    if (viewBitmap && !GetLocBounds().isEqualSize(newBounds))
        CreateViewBitmap(kivRect(0, 0, newBounds.width(), newBounds.height()));
    kivUbo::SetBounds(newBounds);
}

void kivUiBitmapView::CreateViewBitmap(const kivRect& area)
{
    if (viewBitmap->CreateBitmap(area))
        RestoreFineRendition();
}

// The surface draws at twice the size too there, so that its images and texts are sharp.
bool kivUiBitmapView::RestoreFineRendition()
{
    // True is returned only when a fine rendition has been attached by this very call.
    // kivUiBitmapViewContainer relies on that to know that it must compose its whole bitmap again.
    if (!viewBitmap || !viewBitmap->HasImage() || viewBitmap->GetFineRendition() || kivUiDisplay::ScaleFactor() < 2)
        return false;
    const kivPoint& size = viewBitmap->GetSize();
    auto fine = std::make_unique<kivBitmap>();
    // A bitmap of 300 by 200 gets a rendition of 600 by 400. If CreateBitmap fails, the && stops
    // before release and the unique_ptr frees the new bitmap; after release this function no
    // longer owns it.
    return fine->CreateBitmap(2L * size.h, 2L * size.v, false) && viewBitmap->SetFineRendition(fine.release());
}

const unsigned long* kivUiBitmapView::GetGoodParents()
{
    return kGoodParents;
}

void kivUiBitmapView::DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour)
{
    if (viewBitmap)
        viewBitmap->DrawFill(colour, &area, clip);
}

void kivUiBitmapView::DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth)
{
    if (viewBitmap)
        viewBitmap->DrawFrame(colour, &area, clip, lineWidth);
}

void kivUiBitmapView::DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour,
                               long lineWidth)
{
    if (viewBitmap)
        viewBitmap->DrawLine(x1, y1, x2, y2, clip, colour, lineWidth);
}

void kivUiBitmapView::DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                                  const kivText& content, const kivColor& colour)
{
    // The fonts come from the widget's resources and may be absent; the text is then left out.
    kivFonts* fonts = kivFonts::Of(GetResources());
    if (viewBitmap && fonts)
        fonts->DrawTextBox(viewBitmap, font, flags, area, clip, content, colour);
}

void kivUiBitmapView::MeasureText(unsigned long, unsigned long, const kivText&, kivPoint& size)
{
    size.set(0, 0);
}

void kivUiBitmapView::DrawArc(const kivRect& area, const kivRect&, const kivColor& colour, long startAngle,
                              long arcAngle)
{
    if (viewBitmap)
        viewBitmap->DrawArc(colour, &area, startAngle, arcAngle);
}

void kivUiBitmapView::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                 const kivRect& clip)
{
    // Both are filled by ClipCopy and hold usable areas only when it returns true, so the copy
    // must stay behind that check.
    kivRect from, to;
    if (viewBitmap && bitmap && ClipCopy(source, destination, clip, from, to))
        viewBitmap->CopyArea(bitmap, &from, &to);
}

void kivUiBitmapView::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                 const kivRect& clip, unsigned long mode, const kivColor& colour)
{
    kivRect from, to;
    // Blending with a colour is the one mode handled here; with another mode nothing is drawn.
    if (mode == kBlend && viewBitmap && bitmap && ClipCopy(source, destination, clip, from, to))
        viewBitmap->CopyBlendColorized(bitmap, &from, &to, colour);
}

void kivUiBitmapView::DrawPrimitive(kivGraphicPrimitive* primitive)
{
    if (viewBitmap && primitive)
        viewBitmap->DrawPrimitive(primitive);
}

// The bitmap still belongs to the view, which deletes it in Exit, so callers must not delete it or
// hold on to it past that point. It is null before Create, after Exit, or when the factory gave no
// bitmap.
kivBitmap* kivUiBitmapView::getViewBitmap()
{
    return viewBitmap;
}
