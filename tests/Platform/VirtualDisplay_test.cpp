/*
 * Checks the virtual display that window tests rely on, in both directions: what a GTK window
 * draws must show in a screenshot, and keys typed by an outside program must arrive in a focused
 * entry. Both tests open a window at a known place and keep the GTK loop running until a condition
 * holds, because drawing, mapping and focus all complete asynchronously.
 */
#include "GtkWindowTest.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

using windowtest::RunProgram;
using windowtest::RunUntil;

namespace
{
// A top-level window at a place of the screen; without a window manager GTK's
// placement is obeyed exactly.
GtkWidget* NewWindowAt(int x, int y, int width, int height)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    return window;
}

// The colour the drawing area paints.
constexpr windowtest::Rgb kPainted{0x33, 0x99, 0xCC};

// Draw handler that fills the whole area and sets the flag the test waits on. Returning TRUE ends
// the handling of the signal, so nothing else paints over the colour.
gboolean Paint(GtkWidget*, cairo_t* cr, gpointer drawn)
{
    cairo_set_source_rgb(cr, kPainted.red / 255.0, kPainted.green / 255.0, kPainted.blue / 255.0);
    cairo_paint(cr);
    *static_cast<bool*>(drawn) = true;
    return TRUE;
}

class VirtualDisplayTest : public windowtest::GtkDisplayTest
{
protected:
    TempFolder temp;
};
}

TEST_F(VirtualDisplayTest, CairoDrawingReachesTheScreen)
{
    GtkWidget* window = NewWindowAt(100, 80, 200, 120);
    GtkWidget* area = gtk_drawing_area_new();
    bool drawn = false;
    g_signal_connect(area, "draw", G_CALLBACK(Paint), &drawn);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
    ASSERT_TRUE(RunUntil([&] { return drawn; }));

    // The frame reaches the screen after the draw handler: look until it shows.
    windowtest::Rgb inside;
    // The window starts at (100, 80) and measures 200 by 120, so screen point (200, 140) is its
    // centre. A shot that fails counts as black, which differs from the painted colour, and the
    // loop tries again.
    const bool seen = RunUntil([&] {
        // Waits until the X server has handled the requests sent so far, so the shot does not run
        // ahead of them.
        gdk_display_sync(gdk_display_get_default());
        windowtest::Screenshot shot(temp / "shot.png");
        inside = shot.Taken() ? shot.At(200, 140) : windowtest::Rgb{};
        return inside == kPainted;
    });
    EXPECT_TRUE(seen) << "pixel " << int(inside.red) << "," << int(inside.green) << "," << int(inside.blue);
    // Outside the window the screen stays black.
    windowtest::Screenshot shot(temp / "shot.png");
    ASSERT_TRUE(shot.Taken());
    // (50, 50) lies left of and above the window's corner at (100, 80).
    EXPECT_EQ(shot.At(50, 50), windowtest::Rgb{});
    gtk_widget_destroy(window);
}

TEST_F(VirtualDisplayTest, TypedKeysReachAnEntry)
{
    GtkWidget* window = NewWindowAt(300, 300, 240, 40);
    GtkWidget* entry = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), entry);
    gtk_widget_show_all(window);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(entry); }));
    // With no window manager to hand out the focus, the test asks for it itself, which needs a
    // mapped window.
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    gtk_widget_grab_focus(entry);
    // Typed keys go to whatever has the focus, so typing before both conditions hold could lose
    // the first letters.
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_has_focus(entry) && gtk_window_is_active(GTK_WINDOW(window)); }));

    ASSERT_TRUE(RunProgram({"xdotool", "type", "--delay", "10", "push to talk"}));
    EXPECT_TRUE(RunUntil([&] { return std::string(gtk_entry_get_text(GTK_ENTRY(entry))) == "push to talk"; }))
        << "entry holds [" << gtk_entry_get_text(GTK_ENTRY(entry)) << "]";
    gtk_widget_destroy(window);
}
