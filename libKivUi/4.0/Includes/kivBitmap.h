#pragma once
#include "kivColor.h"
#include "kivFileDump.h"
#include "kivPoint.h"
#include "kivRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _PangoLayout PangoLayout;

class kivGraphicPrimitive;
class kivPath;
class kivText;
class kivUbo;

// The framework's in-memory image: a 32-bit colour raster and an optional second raster
// of the same size that holds its transparency, loaded from PNG, JPEG, GIF or BMP files or
// bytes, drawn into, and copied onto other bitmaps or onto a window. Main thread only.
//
// Both rasters are Cairo CAIRO_FORMAT_ARGB32 image surfaces used as plain 'BGRA' rasters:
// on little-endian machines each pixel is the 32-bit value
//   alpha << 24 | red << 16 | green << 8 | blue    (bytes in memory: B, G, R, A)
// with colour and alpha kept apart (not premultiplied), so the surfaces are never drawn
// by Cairo as they stand. The alpha plane holds the inverse of the alpha (255 - a; 0
// opaque, 255 transparent); its first byte in memory (B) is the one read back. Painting
// on a window goes through GetComposedSurface, a premultiplied copy that Cairo can paint.
class kivBitmap : public kivObject
{
public:
    kivBitmap() = default;
    kivBitmap(const kivBitmap&) = delete;
    kivBitmap& operator=(const kivBitmap&) = delete;
    ~kivBitmap() override;

    // 'obit'.
    unsigned long GetName() const override;

    // Destroys the rasters, then makes an image of that size (and the plane when asked);
    // false for a size under 1 pixel or when a raster cannot be made (no image then).
    virtual bool CreateBitmap(const kivPoint& size);
    virtual bool CreateBitmap(const kivRect& rect);
    virtual bool CreateBitmap(long width, long height, bool withAlpha);
    // An image of the source's size without plane, the source copied onto it.
    virtual bool CreateBitmap(kivBitmap& source);
    virtual void Destroy();
    // Drawing targets are always given explicitly here: nothing to do.
    virtual void SetCurrent();

    // A null rectangle argument below means the whole bitmap.

    // Decodes the image (and the companion, whose grey levels become the plane: white
    // opaque, black transparent). Without an image before, the bitmap takes the picture's
    // size and always gets a plane; with one, the picture is scaled into it. A companion
    // that cannot be decoded loads the image alone. A damaged image answers false with a
    // line on standard output and leaves the bitmap as it was.
    virtual bool Load(const kivPath* image, const kivPath* alpha);
    virtual bool Load(const kivFileDump* image, const kivFileDump* alpha);
    // The same, origin naming the image in error lines.
    bool LoadEncoded(const kivFileDump* image, const kivFileDump* alpha, const kivText& origin);

    // The source (its plane as mask, when it has one) onto this image, scaled from the
    // source rectangle to the destination one.
    virtual void CopyArea(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect);

    // The raw pixel value; colour gets its channels, and with a plane the plane's alpha.
    // Outside the rect: 0 and (0, 0, 0, 0), alpha 255 when there is a plane.
    virtual unsigned long GetPixel(long x, long y, kivColor* colour);
    virtual void SetPixel(long x, long y, const kivColor* colour);

    // Drawing into the image (the plane is left alone): each writes the colour with its
    // alpha byte and keeps it as the colour of a later primitive without colour.
    virtual void DrawPrimitive(kivGraphicPrimitive* primitive);
    virtual void DrawOvalFrame(const kivColor& colour, const kivRect* rect, long width);
    virtual void DrawOvalFill(const kivColor& colour, const kivRect* rect);
    virtual void DrawFill(const kivColor& colour, const kivRect* rect);
    virtual void DrawFill(const kivColor& colour, const kivRect* rect, const kivRect& clip);
    // A frame of width pixels inside the rectangle.
    virtual void DrawFrame(const kivColor& colour, const kivRect* rect, long width);
    // The clip is not applied.
    virtual void DrawFrame(const kivColor& colour, const kivRect* rect, const kivRect& clip, long width);
    // Both ends included, with a width x width pen hanging right and down of the line.
    virtual void DrawLine(long x1, long y1, long x2, long y2, const kivColor& colour, long width);
    virtual void DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour, long width);
    // The rectangle's one-pixel frame; the angles are not used.
    virtual void DrawArc(const kivColor& colour, const kivRect* rect, long startAngle, long arcAngle);
    virtual void DrawPie(const kivColor& colour, const kivRect* rect, long startAngle, long arcAngle);
    // The text's baseline starts at (x, y), in the default font at the point size; the
    // font name and flags are not used.
    virtual void DrawNativeText(const char* text, long size, const char* fontName, long x, long y,
                                const kivColor& colour, unsigned long flags);
    // Baseline at rect top + size; flags & 3: 0 left, 1 centred, 2 right aligned.
    virtual void DrawNativeText(const char* text, long size, const char* fontName, const kivRect& rect,
                                const kivColor& colour, unsigned long flags);

    // Colours a mask image into this bitmap: per channel, the source's brightness is how
    // much of the colour replaces the destination; alpha becomes 255. Null rectangles are
    // the source's size at (0, 0); only destination pixels on the image are visited.
    virtual void CopyBlendColorized(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect,
                                    const kivColor& colour);
    virtual void CopyBlendColorized(kivBitmap* source, const kivRect* sourceRect, const kivRect* destinationRect,
                                    const kivRect* clip, const kivColor& colour);

    // Paints on the Cairo context of the draw in progress, which the object hands out
    // through AcquireNativeGraphicDeviceContextRef (nothing when it gives none). The first
    // form paints the image through its plane; the second only does anything for mode
    // 'blen': the image's brightness lays the colour over what is there.
    virtual void CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect);
    virtual void CopyInto(kivUbo* ubo, const kivRect* sourceRect, const kivRect* destinationRect, unsigned long mode,
                          const kivColor& colour);

    // Every pixel's alpha := truncation of alpha x 255, modulo 256.
    virtual void DrawAlpha(float alpha, const kivRect* rect);
    // The two rasters, null when absent. Handing out the plane counts as changing it: what
    // copies work out from it is worked out again.
    virtual cairo_surface_t* GetNativeBitmapRef();
    virtual cairo_surface_t* GetNativeAlphaBitmapRef();
    virtual void SetAlphaUsage(bool use);
    virtual void LearnAlphaUsage();
    // The image's pixels and bytes per row; false (null, 0) without image.
    virtual bool Lock(unsigned char** base, unsigned long* rowBytes);
    virtual void Unlock();
    virtual void FillBlackAlphaOpaque();

    // The image with its transparency applied (the plane's alpha, opaque without plane),
    // premultiplied as Cairo paints it; null without image. Owned by the bitmap and kept up
    // to date on each call; valid until the bitmap is re-created or destroyed.
    cairo_surface_t* GetComposedSurface();
    // The same picture drawn at twice the size each way, painted in the bitmap's place on
    // targets of two device pixels a pixel or more (a window at scale factor 2) so that it
    // stays sharp there; pixel reads and hits see the bitmap's own pixels only. Taken
    // over; refused (deleted, false) unless exactly twice the size. Fills, frames, lines,
    // copies and colourised copies onto the bitmap draw the same on it at twice the scale
    // (from their source's fine rendition where it has one), so a drawing surface keeps
    // one; any other change drops it, since it would no longer show the same picture.
    bool SetFineRendition(kivBitmap* fine);
    // The same for a rendition still encoded (an image and its companion, which may be
    // null), decoded only when it is first asked for: only windows at scale factor 2 paint
    // it. origin names it in error lines. A PNG is refused (false) when its header gives
    // another size; any other image is decoded at once (false when it is of another size;
    // when it cannot be decoded the line says why and there is none).
    bool SetEncodedFineRendition(std::unique_ptr<kivFileDump> image, std::unique_ptr<kivFileDump> alpha,
                                 const kivText& origin);
    // Decodes an encoded one first; null when there is none or it cannot be decoded.
    kivBitmap* GetFineRendition();
    static constexpr int kFineScale = 2;
    // Paints the source rectangle of the composed image onto the destination rectangle of
    // the context (nearest pixels when scaled; the fine rendition on a target of device
    // scale 2 or more); nothing without image.
    void PaintInto(cairo_t* context, const kivRect* sourceRect, const kivRect* destinationRect);
    // Lays the colour over the context where the image is bright (white: the colour,
    // black: nothing), as the 'blen' mode of CopyInto does.
    void PaintBlendInto(cairo_t* context, const kivRect* sourceRect, const kivRect* destinationRect,
                        const kivColor& colour);

    const kivPoint& GetSize() const { return size; }
    const kivRect& GetRect() const { return rect; }
    bool HasImage() const { return image != nullptr; }
    bool HasAlpha() const { return alphaPlane != nullptr; }

private:
    // 0xAARRGGBB of the colour, and the plane's pixel for an alpha (the inverse in the
    // three colour bytes, 255 on top).
    static uint32_t Packed(const kivColor& colour);
    static uint32_t PlaneValue(uint8_t alpha);
    // Each byte from "from" towards "to" by coverage / 255, rounded half up:
    // (from * (255 - coverage) + to * coverage + 127) / 255. Inline: it runs once a pixel
    // when bitmaps with a plane are copied.
    static uint32_t Mixed(uint32_t from, uint32_t to, uint32_t coverage)
    {
        // The ends exactly, as the sum below gives them: most pixels of a plane are one or the other.
        if (coverage == 0)
            return from;
        if (coverage == 255)
            return to;
        return Blended(from, to, coverage);
    }
    // Mixed without the short cuts for the ends, for runs that hold none.
    static uint32_t Blended(uint32_t from, uint32_t to, uint32_t coverage)
    {
        // Two bytes at a time in 16-bit lanes (blue and red, then green and alpha); no lane's
        // sum reaches 2^16. (t + (t >> 8)) >> 8 with t = x + 128 is x / 255 rounded half up
        // for every x up to 255 x 255.
        constexpr uint32_t kLanes = 0x00FF00FFu;
        const auto mixLanes = [coverage](uint32_t a, uint32_t b) {
            const uint32_t t = a * (255 - coverage) + b * coverage + 0x00800080u;
            return (t + (t >> 8 & kLanes)) >> 8 & kLanes;
        };
        return mixLanes(from & kLanes, to & kLanes) | mixLanes(from >> 8 & kLanes, to >> 8 & kLanes) << 8;
    }

    // origin names the image in error lines.
    bool LoadDumps(const kivFileDump* imageData, const kivFileDump* alphaData, const kivText& origin);
    bool LoadPictures(GdkPixbuf* picture, GdkPixbuf* companion);
    // Every plane byte := 255 - the image pixel's alpha.
    void ExtractAlphaFromImage();
    bool DrawCompanionIntoPlane(GdkPixbuf* companion);
    // A raster's rows by index, without asking Cairo for its layout on every pixel.
    class RasterRows
    {
    public:
        explicit RasterRows(cairo_surface_t* raster);
        uint32_t* Row(long y) const { return reinterpret_cast<uint32_t*>(base + y * stride); }

    private:
        unsigned char* base;
        long stride;
    };
    // A row of the image as GetPixel reads it: the right edge clamped onto the last column,
    // black outside. Held in locals, so that writes to other pixels need not reload it.
    class ClampedRow
    {
    public:
        ClampedRow(const uint32_t* pixels, long width) : pixels(pixels), width(width) {}
        uint32_t At(long x) const
        {
            if (!pixels || x < 0 || x > width)
                return 0;
            return pixels[x < width ? x : width - 1];
        }
        // The pixels of columns [first, end) where all of them lie inside the row, read as
        // they are; null otherwise (At then reads each).
        const uint32_t* Inside(long first, long end) const
        {
            return pixels && first >= 0 && end <= width ? pixels : nullptr;
        }

    private:
        const uint32_t* pixels; // null: all black
        long width;
    };
    // Row y of the image, the bottom edge clamped onto the last row; all black outside.
    // rows are the image's.
    ClampedRow RowOrBlack(const RasterRows& rows, long y) const
    {
        if (!image || y < 0 || y > size.v)
            return ClampedRow(nullptr, 0);
        return ClampedRow(rows.Row(y < size.v ? y : size.v - 1), size.h);
    }
    uint32_t* ImageRow(long y) const;
    uint32_t* PlaneRow(long y) const;
    // Inside the rect as kivRect counts it: the right and bottom edges included.
    bool Inside(long x, long y) const;
    // Coordinates clamped to the rasters' bounds.
    long ClampX(long x) const;
    long ClampY(long y) const;
    // The part of the area that lies on the image; false when nothing does.
    bool OnImage(const kivRect& area, kivRect& part) const;
    // Lays the colour over every image pixel that the coverage mask (an A8 surface the
    // size of area, placed at its top-left) marks, in proportion to the coverage.
    void PaintCoverage(cairo_surface_t* coverage, const kivRect& area, const kivColor& colour);
    void FillOnImage(const kivRect& area, const kivColor& colour);
    void DrawPenSquare(long x, long y, long width, const kivColor& colour);
    void DrawOval(const kivRect& area, long width, bool filled, const kivColor& colour);
    // Draws the laid-out text with its baseline starting at (x, y).
    void DrawLayout(PangoLayout* layout, long x, long y, const kivColor& colour);
    // Nearest-pixel copy of the source's pixels, through its plane when it has one.
    void CopyPixels(const kivBitmap& source, const kivRect& from, const kivRect& to);
    // The same, unscaled: whole runs of a row are copied, left alone or mixed.
    void CopyPixelsUnscaled(const kivBitmap& source, const kivRect& from, const kivRect& to, const kivRect& part);
    void CopyPixelsScaled(const kivBitmap& source, const kivRect& from, const kivRect& to, const kivRect& part);
    // The columns [first, end) of a plane row that are wholly transparent (clear) or only
    // partly opaque; the columns between a row's runs are wholly opaque.
    struct PlaneRun
    {
        int32_t first;
        int32_t end;
        bool clear;
    };
    // The runs of each row, in order; row y's are [starts[y], starts[y + 1]) of runs.
    struct PlaneRuns
    {
        std::vector<PlaneRun> runs;
        std::vector<uint32_t> starts;
    };
    // Worked out again after the bitmap was touched: copies from skin images, opaque or
    // clear almost everywhere, then copy or skip whole runs and mix only the rest.
    const PlaneRuns& RunsOfPlane() const;
    // Both rasters of a bitmap of the same size.
    void CopyRasters(const kivBitmap& other);
    // A8 surface of the part: the mean of each image pixel's red, green and blue.
    cairo_surface_t* NewBrightnessMask(const kivRect& part) const;
    const kivRect& Whole(const kivRect* given) const { return given ? *given : rect; }
    // Marks what is worked out from the rasters as needing a rebuild. Outside a mirrored
    // drawing the fine rendition goes too.
    void Touched()
    {
        composedStale = true;
        runsStale = true;
        displayCopyStale = true;
        paintedUnchanged = false;
        if (mirrorDepth == 0)
            DropFineRendition();
    }
    void DropFineRendition();
    // Only the pixels of the area changed: the composed image and the display's copy
    // take just that part again.
    void Touched(const kivRect& area);
    // The composed pixels of the part, from the rasters.
    void ComposePart(const kivRect& part);
    // The part of the composed image onto the display's copy.
    void UploadPart(const kivRect& part);
    // What PaintInto paints with the context: on a target with twice the device pixels,
    // the fine rendition's composed image (in logical pixels) where there is one, else
    // the composed image; on a display's target (not an image surface), for a bitmap
    // painted unchanged before, its copy kept on the display's side, so that painting it
    // again uploads only what changed. A bitmap that changes whole between paints goes
    // across as it is: a copy would upload it twice.
    cairo_surface_t* PaintSourceFor(cairo_t* context);
    cairo_surface_t* DisplaySourceFor(cairo_surface_t* target);
    // Keeps the fine rendition through one drawing on the bitmap: while it lives the
    // drawing's changes do not drop it, and Target() is the rendition to draw the same on,
    // at twice the scale; null without one, or inside a drawing that mirrors already.
    class FineMirror
    {
    public:
        explicit FineMirror(kivBitmap& bitmap);
        ~FineMirror();
        FineMirror(const FineMirror&) = delete;
        FineMirror& operator=(const FineMirror&) = delete;
        kivBitmap* Target() const { return outermost ? bitmap.GetFineRendition() : nullptr; }

    private:
        kivBitmap& bitmap;
        bool outermost;
    };
    // The rectangle in the fine rendition's pixels.
    static kivRect Doubled(const kivRect& area);
    // Where a copy from the source lands on the fine rendition: the source's own fine
    // rendition and the doubled source rectangle where it has one, else the source as it is.
    struct FineSource
    {
        kivBitmap* bitmap;
        kivRect from;
    };
    static FineSource FineSourceOf(kivBitmap& source, const kivRect& from);
    // The source's image (its plane not applied) with each pixel doubled each way, without
    // plane; false when the source has no image or the raster cannot be made.
    bool CreateDoubled(const kivBitmap& source);

    kivPoint size;
    kivRect rect;
    cairo_surface_t* image = nullptr;
    cairo_surface_t* alphaPlane = nullptr;
    // The premultiplied copy for painting; its stale part (none when empty) is rebuilt
    // before it is painted.
    cairo_surface_t* composed = nullptr;
    bool composedStale = true;
    kivRect composedChanged; // what changed since, when not stale as a whole
    // The composed image on a display's side (a surface like the painted target).
    cairo_surface_t* displayCopy = nullptr;
    bool displayCopyStale = true;
    kivRect displayCopyChanged;
    bool paintedUnchanged = false; // painted once since the whole changed
    // Worked out from the plane on the first copy after a change.
    mutable PlaneRuns planeRuns;
    mutable bool runsStale = true;
    // The colour of the last drawing call: a primitive without colour draws with it.
    kivColor penColour = kivColor(0, 0, 0, 255);
    bool alphaUsage = true;
    std::unique_ptr<kivBitmap> fineRendition;
    struct EncodedRendition
    {
        std::unique_ptr<kivFileDump> image;
        std::unique_ptr<kivFileDump> alpha; // null: none
        std::string origin;
    };
    std::unique_ptr<EncodedRendition> encodedFineRendition; // until first asked for
    // How many drawings that mirror onto it run now (one calls another).
    int mirrorDepth = 0;
};
