#include "VirtualDisplay.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

// GTK, GLib and fontconfig keep caches for the whole process by design. Weak: the
// support library's GtkLeakSuppressions takes its place when another test links it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libpango\nleak:libcairo.so\nleak:libX11.so\n";
}

namespace
{
constexpr gint64 kWaitMicroseconds = 10 * G_USEC_PER_SEC;

// Runs the GTK loop until done answers true or ten seconds have passed.
template <typename Done>
bool RunUntil(Done done)
{
    const gint64 deadline = g_get_monotonic_time() + kWaitMicroseconds;
    while (!done())
    {
        if (g_get_monotonic_time() > deadline)
            return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

// Runs a program to its end; true when it exited with status 0.
bool RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    gint status = -1;
    GError* failure = nullptr;
    const bool ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                  nullptr, &status, &failure);
    if (failure)
        g_error_free(failure);
    return ran && g_spawn_check_wait_status(status, nullptr);
}

// A top-level window at a place of the screen; without a window manager GTK's
// placement is obeyed exactly.
GtkWidget* NewWindowAt(int x, int y, int width, int height)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    return window;
}

// The colour the drawing area paints, as 8-bit channels.
constexpr guchar kRed = 0x33, kGreen = 0x99, kBlue = 0xCC;

gboolean Paint(GtkWidget*, cairo_t* cr, gpointer drawn)
{
    cairo_set_source_rgb(cr, kRed / 255.0, kGreen / 255.0, kBlue / 255.0);
    cairo_paint(cr);
    *static_cast<bool*>(drawn) = true;
    return TRUE;
}

// Screen pixel (x, y) from an `import -window root` shot.
bool ScreenPixel(const std::string& shot, int x, int y, guchar rgb[3])
{
    if (!RunProgram({"import", "-window", "root", shot}))
        return false;
    GdkPixbuf* pixels = gdk_pixbuf_new_from_file(shot.c_str(), nullptr);
    if (!pixels)
        return false;
    const guchar* pixel =
        gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels);
    for (int i = 0; i < 3; ++i)
        rgb[i] = pixel[i];
    g_object_unref(pixels);
    return true;
}

// One Xvfb and one GTK for all tests of the suite: GTK binds to the first display.
class VirtualDisplayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // No accessibility bus on a test machine: GTK would look for one over D-Bus.
        setenv("NO_AT_BRIDGE", "1", 1);
        display = new VirtualDisplay;
        gtkReady = display->Running() && gtk_init_check(nullptr, nullptr);
    }

    static void TearDownTestSuite()
    {
        if (gtkReady)
            gdk_display_close(gdk_display_get_default());
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(display->Running()) << display->Error();
        ASSERT_TRUE(gtkReady) << "gtk_init_check failed on " << display->Name();
    }

    static VirtualDisplay* display;
    static bool gtkReady;
    TempFolder temp;
};

VirtualDisplay* VirtualDisplayTest::display = nullptr;
bool VirtualDisplayTest::gtkReady = false;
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
    guchar rgb[3] = {};
    const bool seen = RunUntil([&] {
        gdk_display_sync(gdk_display_get_default());
        return ScreenPixel(temp / "shot.png", 200, 140, rgb) && rgb[0] == kRed && rgb[1] == kGreen &&
               rgb[2] == kBlue;
    });
    EXPECT_TRUE(seen) << "pixel " << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
    // Outside the window the screen stays black.
    ASSERT_TRUE(ScreenPixel(temp / "shot.png", 50, 50, rgb));
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    gtk_widget_destroy(window);
}

TEST_F(VirtualDisplayTest, TypedKeysReachAnEntry)
{
    GtkWidget* window = NewWindowAt(300, 300, 240, 40);
    GtkWidget* entry = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), entry);
    gtk_widget_show_all(window);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(entry); }));
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    gtk_widget_grab_focus(entry);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_has_focus(entry) && gtk_window_is_active(GTK_WINDOW(window)); }));

    ASSERT_TRUE(RunProgram({"xdotool", "type", "--delay", "10", "push to talk"}));
    EXPECT_TRUE(RunUntil([&] { return std::string(gtk_entry_get_text(GTK_ENTRY(entry))) == "push to talk"; }))
        << "entry holds [" << gtk_entry_get_text(GTK_ENTRY(entry)) << "]";
    gtk_widget_destroy(window);
}
