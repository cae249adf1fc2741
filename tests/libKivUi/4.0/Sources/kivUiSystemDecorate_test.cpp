/*
 * Draws a native pane into an offscreen Cairo picture and compares single pixels with the colours
 * set for its value 0 and value 1. The attributes go in before Run and the window is opened after
 * it. Pixels are read only once GTK has given the widget its width, since drawing goes by that
 * allocation.
 */
#include "kivUiSystemDecorate.h"

#include "SystemControlHost.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdint>

using namespace controltest;

namespace
{
class SystemDecorateTest : public SystemControlTest
{
protected:
    // The pane as GTK draws it, onto a clear picture of its size: 0xAARRGGBB at (x, y).
    uint32_t DrawnAt(kivUbo* pane, int x, int y)
    {
        GtkWidget* widget = dynamic_cast<kivUiEventsBase*>(pane)->GetNativeControlRef();
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pane->GetWidth()),
                                                              static_cast<int>(pane->GetHeight()));
        cairo_t* context = cairo_create(picture);
        // gtk_widget_draw paints at the context's origin, so x and y count from the pane's own
        // corner, not the window's.
        gtk_widget_draw(widget, context);
        cairo_destroy(context);
        cairo_surface_flush(picture);
        // The stride is in bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels.
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        cairo_surface_destroy(picture);
        return pixel;
    }
};
}

TEST_F(SystemDecorateTest, ANativePanePaintsTheLookOfItsValue)
{
    // The place is 40 wide and 30 high, so x 39 is the last column, and (20, 15) lies in the
    // middle, clear of the frame.
    kivUbo* pane = Add("iSde", "deco", kivRect(10, 10, 50, 40));
    pane->SetAttributeCStr(kivCode("Fiof"), "0,0,255");
    pane->SetAttributeCStr(kivCode("frof"), "0,255,0");
    pane->SetAttributeCStr(kivCode("frnd"), "1");
    pane->SetAttributeCStr(kivCode("fron"), "255,0,0");
    pane->SetAttributeCStr(kivCode("fres"), "1");
    Run(pane);
    ASSERT_NO_FATAL_FAILURE(Open());
    GtkWidget* widget = dynamic_cast<kivUiEventsBase*>(pane)->GetNativeControlRef();
    ASSERT_TRUE(windowtest::RunUntil([&] { return gtk_widget_get_allocated_width(widget) == 40; }));

    EXPECT_EQ(DrawnAt(pane, 20, 15), 0xFF0000FFu) << "the off fill";
    EXPECT_EQ(DrawnAt(pane, 20, 0), 0xFF00FF00u) << "the off frame's top";
    EXPECT_EQ(DrawnAt(pane, 39, 15), 0xFF00FF00u) << "right side";
    EXPECT_EQ(DrawnAt(pane, 0, 15), 0xFF0000FFu) << "no left side";
    pane->SetValue(1);
    EXPECT_EQ(DrawnAt(pane, 20, 15), 0u) << "no on fill";
    EXPECT_EQ(DrawnAt(pane, 39, 15), 0xFFFF0000u) << "the sides are those of both looks";
    EXPECT_EQ(DrawnAt(pane, 20, 0), 0xFFFF0000u);
}
