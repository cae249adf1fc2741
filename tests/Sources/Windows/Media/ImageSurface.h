#pragma once
// A drawing surface for the window tests and benchmarks: an item whose fills and lines
// are painted with the framework's Cairo painter on an image in memory.
#include "kivUbo.h"
#include "kivUiCairoPainter.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>

// An item that paints on a white image of its size.
class ImageSurface : public kivUbo
{
public:
    ImageSurface(int width, int height)
        : image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), context(cairo_create(image))
    {
        Clear();
        painter.Begin(context);
    }
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;
    ~ImageSurface() override
    {
        painter.End();
        cairo_destroy(context);
        cairo_surface_destroy(image);
    }
    void DrawFill(const kivRect& area, const kivRect&, const kivColor& colour) override { painter.Fill(area, colour); }
    void DrawLine(long x1, long y1, long x2, long y2, const kivRect&, const kivColor& colour, long width) override
    {
        painter.Line(x1, y1, x2, y2, colour, width);
    }
    // Paints the whole image white again.
    void Clear()
    {
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
    }
    // "green", "blue", "white" or the pixel's hex value.
    std::string Pixel(int x, int y)
    {
        cairo_surface_flush(image);
        const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
        if (pixel == 0x00C800)
            return "green";
        if (pixel == 0x0000FF)
            return "blue";
        if (pixel == 0xFFFFFF)
            return "white";
        char text[16];
        std::snprintf(text, sizeof text, "%06X", pixel);
        return text;
    }

private:
    cairo_surface_t* image;
    cairo_t* context;
    kivUiCairoPainter painter;
};
